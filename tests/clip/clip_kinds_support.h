#pragma once
// Helpers of the clip kind tests: running a coroutine while the workspace ticks (clip loads come
// back through the workspace's event queue), waiting for a clip's frame, media files of a workspace
// and the frame number a barcode frame shows.

#include <chrono>
#include <thread>

#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/io/probe_streams.h"
#include "support/test_media.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

namespace clip_kinds_test {

// Ticks the workspace (its task runner, event queue and clips) until the condition holds; false
// after ten seconds.
template <class Condition>
bool tickUntil(Workspace& ws, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        ws.tick();
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs the task on the workspace's runner, ticking the workspace, until it ends.
template <class T>
T runTicking(Workspace& ws, co::Task<T> task) {
    Optional<T> out;
    std::exception_ptr error;
    bool done = false;
    ws.taskRunner()->startTask(ws_test::detail::captureInto<T>(std::move(task), out, error, done));
    if (!tickUntil(ws, [&] { return done; })) throw std::runtime_error("task did not finish");
    if (error) std::rethrow_exception(error);
    return std::move(*out);
}

// A file media of the path, not saved to the workspace.
inline Shared<media::File> fileMedia(Workspace& ws, const std::string& path, MediaID id = MediaID{600}) {
    auto file = std::make_shared<media::File>(ws, id, false);
    EXPECT_TRUE(file->setPath(path)) << path;
    return file;
}

// The frame number the bars of the frame show; -1 without a picture.
inline int shownBarcode(const clip::Frame& frame) {
    std::vector<u8> gray;
    frame.convertTo(gray, frame.width, frame.height, Pixel::Gray8);
    if (gray.empty()) return -1;
    return test_media::barcodeNumber(gray.data(), frame.width, frame.width, frame.height);
}

}  // namespace clip_kinds_test
