#pragma once
// media::File: a video, image or audio file on disk, or a media of the cloud service without a
// local file. Its file type is decided once, on demand: by the extension, or by probing the file
// on the global worker pool while the callers that ask meanwhile wait in a queue.

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/co/watcher.h"
#include "workspace/media/media.h"

namespace media {

class File final : public Media {
public:
    // `createdForWriting`: the program itself writes the file (a recording), so setPath neither
    // checks nor probes it and the type is video.
    File(Workspace& workspace, MediaID id, bool createdForWriting);
    // Waiting requests are dropped without being called.
    ~File() override;

    Type type() const override { return Type::file; }
    // The user name when set, else the file name without extension.
    std::string name() const override;
    // Does not mark the media dirty.
    void setName(std::string_view name) override { userName_ = name; }
    u64 fileSize() const override { return fileSize_.value_or(0); }
    void setFileSize(u64 size) { fileSize_ = size; }
    // Cloud-connected, or the path names a regular file.
    bool isAvailable() const override;

    bool createdForWriting() const { return createdForWriting_; }
    const std::string& path() const { return absolutePath_; }
    const std::string& relativePath() const { return relativePath_; }
    // The part after the path's last "/" (empty without one); without extension it is cut before
    // its last ".".
    std::string fileName(bool withExtension) const;

    // Takes the path. Unless the file is being written, a missing file is refused (false; only the
    // size changes) and an untyped media probes the file on this thread.
    bool setPath(std::string_view path);

    Optional<FileType> fileType() const;
    // Replaces a known type silently; a first type answers the waiting requests. Not dirty.
    void setFileType(FileType type);
    // Calls `callback` with the type: at once when known, else once the background probe ends
    // (requests that came later are answered first, then the one that started the probe).
    // Requests whose watcher is gone by then are skipped.
    void requestFileType(Shared<Watcher> watcher, ResultFunction<FileType> callback);
    void requestFileType(WatcherMaster& scope, ResultFunction<FileType> callback) {
        requestFileType(scope.makeWatcher(), std::move(callback));
    }
    co::Task<Expected<FileType, ErrorData>> requestFileTypeCoro(Shared<Watcher> watcher);

    // "type", "absolute_path" and, when it can be computed, "relative_path" (both Base64).
    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    // Never fails. A cloud media reads no paths; a missing absolute path is relocated through the
    // relative path into the workspace directory when that file exists.
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;

private:
    using Waiter = std::pair<ResultFunction<FileType>, Shared<Watcher>>;

    // Stores the type and answers the queued requests (under the type lock).
    void storeTypeAndAnswer(FileType type);
    void startProbe(Shared<Watcher> watcher, ResultFunction<FileType> callback);
    std::string relativeToWorkspace(std::string_view path) const;

    std::string absolutePath_;
    std::string relativePath_;
    std::string fileName_;
    std::string userName_;
    // Re-entrant: a callback run under it may ask for the type again.
    mutable std::recursive_mutex typeMutex_;
    Optional<FileType> fileType_;
    bool probeRequested_ = false;
    std::mutex waitersMutex_;
    std::vector<Waiter> fileTypeWaiters_;
    Optional<u64> fileSize_;
    bool createdForWriting_;
};

}  // namespace media
