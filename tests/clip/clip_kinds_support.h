#pragma once
// Helpers of the clip kind tests: running a coroutine while the workspace ticks (clip loads come
// back through the workspace's event queue), waiting for a clip's frame, media files of a workspace
// and the frame number a barcode frame shows.

#include <chrono>

#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/io/probe_streams.h"
#include "support/test_media.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

namespace clip_kinds_test {

// Ticks the workspace until the condition holds; false after ten seconds.
template <class Condition>
bool tickUntil(Workspace& ws, Condition condition) {
    return ws_test::tickUntil(ws, condition, std::chrono::seconds(60));
}

// Runs the task on the workspace's runner, ticking the workspace, until it ends (ten seconds).
template <class T>
T runTicking(Workspace& ws, co::Task<T> task) {
    return ws_test::runTicking(ws, std::move(task), std::chrono::seconds(60));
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
