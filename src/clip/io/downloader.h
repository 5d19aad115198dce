#pragma once
// The one source of media bytes for the video decoder: a local file, or (later) a media held by
// the cloud service. The decoder's threads read, seek and ask the size through the blocking
// calls; every wait in them ends once the downloader is stopped.

#include <atomic>
#include <mutex>
#include <string>

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;
class Thread;

namespace co {
class TaskRunner;
namespace io {
class File;
}
}  // namespace co

namespace clip::io {

class Downloader;

// The result of starting a downloader: empty error on success.
struct DownloaderStatus {
    std::string error;
};

// A byte source of its own kind, in place of a file: the same contract as the blocking calls of
// Downloader. A read that waits must end once `downloader.shouldStop()` is true.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int read(const Downloader& downloader, u8* destination, int count, bool& end) = 0;
    virtual int seek(u64 offset, int whence) = 0;
    virtual u64 size() = 0;
    virtual u64 position() = 0;
};

class Downloader {
public:
    // The size of a cloud block: 256 KiB.
    static constexpr u64 BlockBytes = 262'144;
    // Time limit of every local file operation.
    static constexpr u32 FileTimeoutMs = 10'000;

    explicit Downloader(Workspace& workspace);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Opens the local file for reading; the open failure's text otherwise.
    co::Task<DownloaderStatus> startDownloadingFromPath(std::string path);
    // Media held by the cloud service: not available in this build.
    co::Task<DownloaderStatus> startDownloadingFromCloud(MediaUuid uuid, bool ignoreLive);
    // Reads from `source` instead of a file (a source of the program's own, or a test's).
    DownloaderStatus startFromSource(Shared<ByteSource> source);

    // Bytes delivered; 0 with `end` set at the end of the data; -1 when stopped or without a
    // mode; a negative value without `end` when reading failed (logged "readBlocking: {}").
    int readBlocking(u8* destination, int count, bool& end);
    // 0 on success, -1 on failure (logged "seekBlocking: {}").
    int seekBlocking(u64 offset, int whence);
    // The media size in bytes; 0 when it cannot be told (logged "get_size failed: {}"). Asks the
    // file itself on the calling thread: nothing waits for another thread.
    u64 getSizeBlocking();
    // The read position; all ones without a mode.
    u64 position();

    bool isLive() const { return live_.load(std::memory_order_relaxed); }
    Optional<float> liveDuration() const;
    // Periodic work of the cloud mode (keepalive, live status); nothing for local files.
    void tickStatus();

    // Ends the current mode once and marks the downloader stopped.
    void stop();
    // Marks the downloader stopped without ending the mode: every read returns at once.
    void markStopped() { stopped_.store(true); }
    void setError(std::string text);
    bool isStopped() const { return stopped_.load(); }
    // Stopped, or the thread reading from it has been asked to stop.
    bool shouldStop() const;
    std::string lastError() const;

    // The decoder this downloader serves (not used by the downloader itself).
    void setOwner(Weak<void> owner) { owner_ = std::move(owner); }
    // Waits in reads also end when this thread is asked to stop (a closing workspace joining it).
    void linkThread(const Thread* thread) { linkedThread_.store(thread); }

private:
    bool isLocal_ = false;
    bool isCloud_ = false;
    std::atomic<bool> stopped_{false};
    Weak<void> owner_;
    u64 lastKeepaliveMs_ = 0;
    u64 lastStatusRequestMs_ = 0;
    std::atomic<u64> availableSize_{0};
    std::atomic<u64> totalSize_{0};
    bool ignoreLive_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> live_{false};
    std::atomic<float> liveDuration_{0.0f};
    std::atomic<bool> liveDurationKnown_{false};
    mutable std::mutex errorMutex_;
    std::string lastError_;
    u64 cloudPosition_ = 0;
    // The file is closed by stop() on any thread while the decoder may read it: every use is
    // under this lock (a local read is one system call, so it is held briefly).
    std::mutex fileMutex_;
    Shared<co::io::File> file_;
    Shared<ByteSource> source_;
    std::atomic<const Thread*> linkedThread_{nullptr};
    Workspace& workspace_;
    Shared<co::TaskRunner> workspaceRunner_;
    // Declared last, destroyed first: handlers that point back here stop with it.
    WatcherMaster watchers_;
};

}  // namespace clip::io
