#include "assembling/strip/strip_context_media.h"

#include <algorithm>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_media.h"
#include "clip/burnout_band_renderer.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "util/co/coro.h"
#include "util/render/framebuffer.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

namespace assembling {

namespace {

constexpr const char* FailedText = "Failed to allocate clip";

}  // namespace

StripContextMedia::StripContextMedia(StripContext& owner) : owner_(owner) {}

StripContextMedia::~StripContextMedia() = default;

StripMedia* StripContextMedia::strip() const { return dynamic_cast<StripMedia*>(owner_.strip); }

void StripContextMedia::dropStaleClip() {
    if (!clip_) return;
    StripMedia* media = strip();
    const Shared<media::Media> clipMedia = clip_->media();
    const Shared<media::Media> stripMedia = media ? media->media() : nullptr;
    if (clipMedia && stripMedia && clipMedia->id() != stripMedia->id()) clip_.reset();
}

Shared<clip::Clip> StripContextMedia::clip() {
    dropStaleClip();
    return clip_;
}

void StripContextMedia::releaseClip() { clip_.reset(); }

void StripContextMedia::getClip(WatcherMaster& requester, ClipCallback callback) {
    dropStaleClip();
    requestClip(requester, std::move(callback));
}

void StripContextMedia::requestClip(WatcherMaster& requester, ClipCallback callback) {
    if (failed_) {
        callback(ClipResult::error(FailedText));
        return;
    }
    if (clip_) {
        callback(ClipResult(clip_));
        return;
    }
    if (loading_.load()) {
        {
            const std::lock_guard lock(pendingMutex_);
            pending_.push_back({requester.makeWatcher(), std::move(callback)});
        }
        pendingCount_.fetch_add(1);
        return;
    }
    StripMedia* media = strip();
    if (!media) {
        callback(ClipResult::error(FailedText));
        return;
    }
    loading_.exchange(true);
    if (Shared<ManagerContext> context = owner_.manager_context.lock())
        context->pendingLoads.push_back(owner_.weak_from_this());
    Shared<Watcher> firstWatcher = requester.makeWatcher();
    workspace::clipCreateAsync(media->manager().workspace(), watchers_, media->media(),
                               [this, firstWatcher = std::move(firstWatcher),
                                first = std::move(callback)](workspace::ClipCreateResult&& result) mutable {
                                   onClipCreated(std::move(result), std::move(firstWatcher), std::move(first));
                               });
}

void StripContextMedia::leaveLoadingSet() {
    Shared<ManagerContext> context = owner_.manager_context.lock();
    if (!context) return;
    std::erase_if(context->pendingLoads, [this](const Weak<StripContext>& entry) {
        const Shared<StripContext> live = entry.lock();
        return !live || live.get() == &owner_;
    });
}

void StripContextMedia::answerQueued(const ClipResult& result) {
    for (;;) {
        PendingRequest request;
        {
            const std::lock_guard lock(pendingMutex_);
            if (pending_.empty()) return;
            request = std::move(pending_.front());
            pending_.pop_front();
        }
        pendingCount_.fetch_sub(1);
        if (!request.watcher || request.watcher->isValid()) request.callback(result);
    }
}

void StripContextMedia::onClipCreated(ClipResult&& result, Shared<Watcher> firstWatcher, ClipCallback first) {
    loading_.exchange(false);
    if (result) {
        clip_ = result.get();
        leaveLoadingSet();
        answerQueued(result);
        if (firstWatcher && firstWatcher->isValid()) first(std::move(result));
        return;
    }
    failed_ = true;
    leaveLoadingSet();
    answerQueued(result);
    // The first requester hears of a failure whatever became of it: it may hold state to undo.
    first(std::move(result));
}

co::Task<StripContextMedia::ClipResult> StripContextMedia::getClipCoro(WatcherMaster& requester) {
    StripMedia* media = strip();
    if (!media) co_return ClipResult::error(FailedText);
    co::TaskRunner& runner = *media->manager().workspace().taskRunner();
    Func<void(ResultFunction<ClipResult>)> producer = [this, &requester](ResultFunction<ClipResult> done) {
        getClip(requester, std::move(done));
    };
    ClipResult result = co_await co::await_callback<ClipResult>(runner, std::move(producer));
    co_return result;
}

}  // namespace assembling
