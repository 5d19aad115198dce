#include "clip/io/downloader.h"

#include <limits>

#include "util/co/coro.h"
#include "util/co/io.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "util/thread.h"
#include "workspace/workspace.h"

namespace clip::io {

Downloader::Downloader(Workspace& workspace)
    : file_(std::make_shared<co::io::File>()), workspace_(workspace), workspaceRunner_(workspace.taskRunner()) {}

Downloader::~Downloader() {
    stop();
    stopped_.store(true);
}

co::Task<DownloaderStatus> Downloader::startDownloadingFromPath(std::string path) {
    isLocal_ = true;
    Shared<co::io::File> file = file_;
    AsyncResult<> opened = co_await file->open(workspaceRunner_->ioContext(), path, "rb");
    if (!opened) co_return DownloaderStatus{opened.errorText()};
    co_return DownloaderStatus{};
}

co::Task<DownloaderStatus> Downloader::startDownloadingFromCloud(MediaUuid uuid, bool ignoreLive) {
    (void)uuid;
    ignoreLive_ = ignoreLive;
    co_return DownloaderStatus{"Cloud media is not available"};
}

DownloaderStatus Downloader::startFromSource(Shared<ByteSource> source) {
    if (!source) return {"No byte source"};
    std::lock_guard lock(fileMutex_);
    source_ = std::move(source);
    return {};
}

bool Downloader::shouldStop() const {
    if (stopped_.load()) return true;
    const Thread* thread = linkedThread_.load();
    return thread && thread->stopRequested();
}

int Downloader::readBlocking(u8* destination, int count, bool& end) {
    end = false;
    if (stopped_.load()) return -1;
    Shared<ByteSource> source;
    {
        std::lock_guard lock(fileMutex_);
        source = source_;
        if (!source && isLocal_) {
            AsyncResult<i64> read = file_->read(destination, static_cast<std::size_t>(std::max(count, 0)),
                                                FileTimeoutMs);
            if (!read) {
                // A failed read is not the end of the data: the demuxer must not take the media
                // for shorter than it is.
                log::write(log::Error, "readBlocking: {}", read.errorText());
                return -1;
            }
            if (read.get() == 0) end = true;
            return static_cast<int>(read.get());
        }
    }
    // Outside the lock: a source may wait, and stop() must not wait for it.
    if (source) return source->read(*this, destination, count, end);
    return -1;
}

int Downloader::seekBlocking(u64 offset, int whence) {
    if (stopped_.load()) return -1;
    Shared<ByteSource> source;
    {
        std::lock_guard lock(fileMutex_);
        source = source_;
        if (!source && isLocal_) {
            AsyncResult<u64> sought = file_->seek_whence(static_cast<int64_t>(offset), whence, FileTimeoutMs);
            if (!sought) {
                log::write(log::Error, "seekBlocking: {}", sought.errorText());
                return -1;
            }
            return 0;
        }
    }
    if (source) return source->seek(offset, whence);
    if (isCloud_) {
        cloudPosition_ = offset;
        return 0;
    }
    return -1;
}

u64 Downloader::getSizeBlocking() {
    Shared<ByteSource> source;
    {
        std::lock_guard lock(fileMutex_);
        source = source_;
        if (!source && isLocal_) {
            AsyncResult<u64> size = file_->stat_size();
            if (!size) {
                log::write(log::Error, "get_size failed: {}", size.errorText());
                return 0;
            }
            return size.get();
        }
    }
    if (source) return source->size();
    if (isCloud_) return availableSize_.load(std::memory_order_relaxed);
    return 0;
}

u64 Downloader::position() {
    std::lock_guard lock(fileMutex_);
    if (source_) return source_->position();
    if (isLocal_) return static_cast<u64>(file_->tell());
    if (isCloud_) return cloudPosition_;
    return std::numeric_limits<u64>::max();
}

Optional<float> Downloader::liveDuration() const {
    if (!liveDurationKnown_.load(std::memory_order_relaxed)) return {};
    return liveDuration_.load(std::memory_order_relaxed);
}

void Downloader::tickStatus() {
    // The cloud mode's keepalive and live status requests start here once it exists.
}

void Downloader::stop() {
    if (stopping_.exchange(true)) return;
    {
        std::lock_guard lock(fileMutex_);
        if (isLocal_) {
            file_->close();
            isLocal_ = false;
        }
    }
    isCloud_ = false;
    stopped_.store(true);
}

void Downloader::setError(std::string text) {
    {
        std::lock_guard lock(errorMutex_);
        lastError_ = std::move(text);
    }
    stop();
}

std::string Downloader::lastError() const {
    std::lock_guard lock(errorMutex_);
    return lastError_;
}

}  // namespace clip::io
