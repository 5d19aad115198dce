#pragma once
// A workspace for video clip tests, loading and waiting helpers, and a byte source that can hold
// the decoder inside a read.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "clip/frame.h"
#include "clip/io/downloader.h"
#include "clip/video.h"
#include "support/test_media.h"
#include "workspace/media/file.h"
#include "workspace/workspace.h"
#include "workspace/workspace_test_support.h"

namespace video_test {

// Runs the task while ticking the workspace, which polls its runner and drains its event queue
// (the probe's answer and the decoder thread's start come through the queue).
template <class T>
T runTicking(Workspace& ws, co::Task<T> task) {
    return ws_test::runTicking(ws, std::move(task), std::chrono::seconds(120));
}

// Ticks the workspace until `ready` holds; false after the time limit.
template <class Predicate>
bool tickUntil(Workspace& ws, Predicate ready, std::chrono::milliseconds limit = std::chrono::seconds(120)) {
    return ws_test::tickUntil(ws, ready, limit);
}

// Serves a file's bytes; while the gate is closed a read waits (until the downloader is
// stopped) and says so through readWaiting.
class GatedSource : public clip::io::ByteSource {
public:
    explicit GatedSource(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
    ~GatedSource() override {
        if (file_) std::fclose(file_);
    }

    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Blocks until a read waits at the closed gate; false after two minutes.
    bool waitForBlockedRead() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(120), [&] { return waiting_; });
    }

    bool hasBlockedRead() {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

    // Blocks until a read that waited at the closed gate gave up because its downloader was told
    // to stop; false after two minutes.
    bool waitForReadEndedByStop() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(120), [&] { return endedByStop_; });
    }

    int read(const clip::io::Downloader& downloader, u8* destination, int count, bool& end) override {
        {
            std::unique_lock lock(mutex_);
            while (!open_) {
                if (downloader.shouldStop()) {
                    waiting_ = false;
                    endedByStop_ = true;
                    changed_.notify_all();
                    return -1;
                }
                waiting_ = true;
                changed_.notify_all();
                changed_.wait_for(lock, std::chrono::milliseconds(10));
            }
            waiting_ = false;
        }
        const std::size_t got = std::fread(destination, 1, static_cast<std::size_t>(count), file_);
        if (got == 0) end = true;
        return static_cast<int>(got);
    }
    int seek(u64 offset, int whence) override {
        return std::fseek(file_, static_cast<long>(offset), whence) == 0 ? 0 : -1;
    }
    u64 size() override {
        const long here = std::ftell(file_);
        std::fseek(file_, 0, SEEK_END);
        const long total = std::ftell(file_);
        std::fseek(file_, here, SEEK_SET);
        return static_cast<u64>(total);
    }
    u64 position() override { return static_cast<u64>(std::ftell(file_)); }

private:
    std::FILE* file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    bool waiting_ = false;
    bool endedByStop_ = false;
};

class VideoFixture : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    void TearDown() override { ws.reset(); }

    // A file media for the path; the path is taken as it is, without probing.
    Shared<media::File> fileMedia(const std::string& path) {
        auto media = std::make_shared<media::File>(*ws, MediaID{1}, true);
        media->setPath(path);
        return media;
    }

    AsyncResult<Shared<clip::Clip>> load(const std::string& path, Shared<clip::Video>* clipOut = nullptr) {
        auto clip = std::make_shared<clip::Video>(*ws);
        if (clipOut) *clipOut = clip;
        return runTicking(*ws, clip->load(fileMedia(path), {}, false));
    }

    // A loaded clip; fails the test when loading fails.
    Shared<clip::Video> loaded(const std::string& path) {
        Shared<clip::Video> clip;
        AsyncResult<Shared<clip::Clip>> result = load(path, &clip);
        EXPECT_TRUE(result.ok()) << path << ": " << result.errorText();
        return result.ok() ? clip : nullptr;
    }

    bool waitReady(clip::Clip& clip) {
        return tickUntil(*ws, [&] { return clip.isFrameReady(); });
    }

    // The barcode number of the frame acquireFrame gives; -1 when there is none.
    static int barcodeOf(clip::Clip& clip) {
        Shared<clip::Frame> frame;
        if (!clip.acquireFrame(frame) || !frame) return -1;
        Optional<std::array<clip::FramePlane, 3>> planes = frame->planes();
        if (!planes) return -1;
        return test_media::barcodeNumber(planes.value()[0].data, planes.value()[0].stride, frame->width, frame->height);
    }

    Shared<Workspace> ws;
};

}  // namespace video_test
