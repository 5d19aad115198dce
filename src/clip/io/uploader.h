#pragma once
// The output sink of a render job: the bytes a muxer writes go to a local file. (Cloud uploads
// come later; the render job only needs the file form today.) Writes, seeks and the finish are
// virtual so that tests can put a sink of their own behind a job.

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "util/types.h"

namespace clip::io {

class Uploader {
public:
    Uploader() = default;
    virtual ~Uploader();
    Uploader(const Uploader&) = delete;
    Uploader& operator=(const Uploader&) = delete;

    // Opens `path` for writing and calls back at once: with an empty text, or with
    // "Cannot open file for writing: {} (Output path: {})".
    void openFile(const std::string& path, Func<void(std::string)> callback);

    // Appends the bytes. A failed write stores "An error occurred while writing to file: {}" as
    // the sink's error; that write and all later ones are refused (false).
    virtual bool write(const u8* bytes, size_t length);
    // Moves the write position (whence as for fseek).
    virtual void seek(i64 offset, int whence);
    // Once only: closes the file. A later call does nothing.
    virtual void finish(bool cancelled);
    // Closes the file and removes what was written: the output of a failed render is no video.
    virtual void discard();

    u64 bytesWritten() const { return bytesWritten_.load(); }
    // The error of the first refused write; empty while every write was accepted.
    std::string errorText() const;
    const std::string& path() const { return path_; }
    // Cloud uploads send a keep-alive; a file needs none.
    void keepAlive() {}

protected:
    void setError(std::string text);

    std::atomic<u64> bytesWritten_{0};

private:
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
    bool finished_ = false;
};

}  // namespace clip::io
