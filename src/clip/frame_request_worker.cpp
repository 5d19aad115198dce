#include "clip/frame_request_worker.h"

#include <algorithm>

#include <opencv2/core.hpp>

#include "clip/clip.h"
#include "clip/clip_readback.h"
#include "clip/frame.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/ticks.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace clip {

cv::Mat FrameResult::matrix() const {
    if (!pixels.pixels) return {};
    return cv::Mat(pixels.height, pixels.width, CV_8UC3, pixels.pixels.data(), static_cast<std::size_t>(pixels.stride));
}

FrameRequestWorker::FrameRequestWorker(Workspace& workspace, Mode mode, Shared<Clip> clip, int capacity)
    : workspace_(&workspace), mode_(mode), capacity_(std::max(1, capacity)), clip_(std::move(clip)), clock_([] {
          return getTicksMs();
      }) {
    cache_.max_load_factor(1.0f);
}

FrameRequestWorker::~FrameRequestWorker() {
    watchers_.cancelAll();
    std::lock_guard lock(mutex_);
    pending_.clear();
    cache_.clear();
}

u64 FrameRequestWorker::now() { return clock_(); }

void FrameRequestWorker::setClock(Func<u64()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

ClipSize FrameRequestWorker::clipSize() { return clip_->size(); }
int FrameRequestWorker::clipFrameCount() { return clip_->frameCount(); }

std::size_t FrameRequestWorker::cachedFrames() {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

void FrameRequestWorker::request(int frame, Callback callback) {
    std::lock_guard lock(mutex_);
    auto cached = cache_.find(frame);
    if (cached != cache_.end()) {
        cached->second.lastUsed = now();
        workspace_->eventQueue()->post(watchers_,
                                       [result = cached->second.result, callback = std::move(callback)]() mutable {
                                           callback(std::move(result));
                                       });
        return;
    }
    pending_.push_back(Request{frame, std::move(callback), 0});
    scheduleLocked();
}

void FrameRequestWorker::scheduleLocked() {
    if (scheduled_) return;
    scheduled_ = true;
    workspace_->eventQueue()->post(watchers_, [this] { serve(); });
}

Shared<FrameResult> FrameRequestWorker::produce(int frame) {
    auto result = std::make_shared<FrameResult>();
    if (mode_ == Mode::frame) {
        if (!clip_->acquireFrame(result->frame) || !result->frame) return nullptr;
        result->size = ClipSize{static_cast<u32>(result->frame->width), static_cast<u32>(result->frame->height)};
        return result;
    }
    Renderer* renderer = workspace_->host().renderer();
    const ClipSize size = clip_->size();
    if (!renderer || size.width < 32 || size.height < 32) {
        log::write(log::Error, "Frame request {}: invalid clip dimensions {}x{}", frame, size.width, size.height);
        return nullptr;
    }
    if (!framebuffer_) framebuffer_ = std::make_unique<Framebuffer>(*renderer);
    RenderOptions options;
    options.drawOverlay = true;
    Optional<Image> picture = renderClipRgb(*renderer, *framebuffer_, *clip_, static_cast<int>(size.width),
                                            static_cast<int>(size.height), options);
    if (!picture) {
        log::write(log::Error, "Frame request {}: render failed", frame);
        return nullptr;
    }
    result->size = size;
    result->pixels = std::move(*picture);
    return result;
}

void FrameRequestWorker::serve() {
    // Callbacks run after the mutex is released, so a callback may ask for more frames.
    std::vector<std::pair<Callback, Shared<FrameResult>>> answers;
    {
        std::lock_guard lock(mutex_);
        scheduled_ = false;
        const int frameCount = clip_->frameCount();
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->frame < 0 || it->frame >= frameCount) {
                answers.emplace_back(std::move(it->callback), nullptr);
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        if (!pending_.empty()) {
            // The smallest frame; the first to arrive among equal ones.
            auto next = std::min_element(pending_.begin(), pending_.end(),
                                         [](const Request& a, const Request& b) { return a.frame < b.frame; });
            if (clip_->currentFrame() != next->frame) clip_->seekFrame(next->frame);
            if (!clip_->isFrameReady()) {
                // A frame that never becomes ready (the source ended or failed) is given up.
                const u64 t = now();
                if (next->waitingSince == 0) next->waitingSince = t;
                if (t - next->waitingSince >= ReadyTimeoutMs) {
                    answers.emplace_back(std::move(next->callback), nullptr);
                    pending_.erase(next);
                    if (!pending_.empty()) scheduleLocked();
                } else {
                    workspace_->host().addTimer(
                        watchers_,
                        [this] {
                            std::lock_guard retryLock(mutex_);
                            scheduleLocked();
                        },
                        RetryDelayMs);
                }
            } else {
                Request served = std::move(*next);
                pending_.erase(next);
                Shared<FrameResult> result = produce(served.frame);
                if (result) {
                    const u64 t = now();
                    CacheEntry& entry = cache_[served.frame];
                    entry.created = t;
                    entry.lastUsed = t;
                    entry.result = result;
                    while (static_cast<int>(cache_.size()) > capacity_) {
                        auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
                            return a.second.lastUsed < b.second.lastUsed;
                        });
                        cache_.erase(oldest);
                    }
                }
                answers.emplace_back(std::move(served.callback), std::move(result));
                if (!pending_.empty()) scheduleLocked();
            }
        }
    }
    for (auto& [callback, result] : answers) callback(std::move(result));
}

}  // namespace clip
