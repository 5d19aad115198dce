#include "clip/clip_frame_reader.h"

#include <chrono>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "clip/clip.h"
#include "clip/clip_readback.h"
#include "util/co/task_runner.h"
#include "util/render/framebuffer.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace clip {

struct ClipFrameReader::P {
    uniqptr<Framebuffer> framebuffer;
    // Declared last, destroyed first: attempts still queued stop here.
    WatcherMaster watchers;
};

ClipFrameReader::ClipFrameReader() : p_(std::make_unique<P>()) {}
ClipFrameReader::~ClipFrameReader() = default;

namespace {

using Deadline = std::chrono::steady_clock::time_point;
using FrameAnswer = ResultFunction<AsyncResult<cv::Mat>>;

struct ReadAttempt {
    Workspace* workspace;
    Weak<Clip> clip;
    FrameAnswer callback;
    Deadline deadline;
};

}  // namespace

void ClipFrameReader::readFrame(Workspace& workspace, Weak<Clip> clip, FrameAnswer callback) {
    // The first attempt runs from the workspace runner's queue; while the frame is not ready the
    // next one waits on the program's timer list, as the decoder works on its own thread.
    auto attempt = std::make_shared<Func<void(ReadAttempt)>>();
    *attempt = [this, weakAttempt = Weak<Func<void(ReadAttempt)>>(attempt)](ReadAttempt a) {
        Shared<Clip> held = a.clip.lock();
        if (!held) return a.callback(AsyncResult<cv::Mat>::error("Clip expired"));
        Renderer* renderer = a.workspace->host().renderer();
        if (!renderer) return a.callback(AsyncResult<cv::Mat>::error("No renderer"));
        if (!held->isFrameReady()) {
            if (std::chrono::steady_clock::now() > a.deadline) {
                return a.callback(AsyncResult<cv::Mat>::error("Frame not ready"));
            }
            Shared<Func<void(ReadAttempt)>> again = weakAttempt.lock();
            if (!again) return;
            Workspace& workspace = *a.workspace;
            workspace.host().addTimer(
                p_->watchers, [again, a = std::move(a)]() mutable { (*again)(std::move(a)); }, RetryDelayMs);
            return;
        }
        const ClipSize size = held->size();
        if (size.width == 0 || size.height == 0) return a.callback(AsyncResult<cv::Mat>::error("Invalid clip size"));
        if (!p_->framebuffer) p_->framebuffer = std::make_unique<Framebuffer>(*renderer);
        Optional<Image> picture = renderClipRgb(*renderer, *p_->framebuffer, *held, static_cast<int>(size.width),
                                                static_cast<int>(size.height), RenderOptions{});
        if (!picture) return a.callback(AsyncResult<cv::Mat>::error("Render failed"));
        const cv::Mat rgb(picture->height, picture->width, CV_8UC3, picture->pixels.data(),
                          static_cast<std::size_t>(picture->stride));
        cv::Mat bgr;
        cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
        a.callback(AsyncResult<cv::Mat>(std::move(bgr)));
    };
    ReadAttempt first{&workspace, std::move(clip), std::move(callback),
                      std::chrono::steady_clock::now() + std::chrono::milliseconds(ReadyTimeoutMs)};
    // The chain of attempts lives as long as the reader's first queued job or its repost holds it.
    workspace.taskRunner()->impl().eventQueue.post(
        p_->watchers, [attempt, first = std::move(first)]() mutable { (*attempt)(std::move(first)); });
}

}  // namespace clip
