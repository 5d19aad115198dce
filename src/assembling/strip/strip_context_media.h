#pragma once
// assembling::StripContextMedia: what a media strip keeps for one playback of its montage. Its
// main service is the strip's clip: made once from the strip's media, shared by everyone who asks,
// with requests that arrive while it is being made queued and answered together once it exists
// (or has failed: failure is final for this context). It also keeps the read position of the
// strip's sound. Main thread only; the request queue has its own lock.

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/types.h"
#include "util/uuid.h"

class Framebuffer;

namespace clip {
class BurnoutBandRenderer;
class Clip;
}  // namespace clip

namespace assembling {

class StripContext;
class StripMedia;

class StripContextMedia {
public:
    using ClipResult = AsyncResult<Shared<clip::Clip>>;
    using ClipCallback = ResultFunction<ClipResult>;

    explicit StripContextMedia(StripContext& owner);
    ~StripContextMedia();
    StripContextMedia(const StripContextMedia&) = delete;
    StripContextMedia& operator=(const StripContextMedia&) = delete;

    // Releases a held clip whose media is no longer the strip's.
    void dropStaleClip();
    // The held clip after dropStaleClip; null when none.
    Shared<clip::Clip> clip();
    // Releases the held clip unchecked; the next request makes a new one.
    void releaseClip();
    // dropStaleClip, then requestClip.
    void getClip(WatcherMaster& requester, ClipCallback callback);
    // Answers at once with the clip or the final failure; otherwise queues the request behind
    // the clip being made, or starts making it. A requester whose scope is gone by then is not
    // answered on success.
    void requestClip(WatcherMaster& requester, ClipCallback callback);
    // getClip on the workspace's task runner, awaited.
    co::Task<ClipResult> getClipCoro(WatcherMaster& requester);

    bool isLoading() const { return loading_.load(); }
    bool hasFailed() const { return failed_; }

    // The strip's picture before it is placed, and the writer of its burned-in text: made on the
    // first draw, then only resized.
    uniqptr<Framebuffer> framebuffer;
    uniqptr<clip::BurnoutBandRenderer> burnoutRenderer;
    // Identity of the last sound block taken from a sound-only clip.
    Uuid audioStamp;
    // The last clip frame whose sound was handed out; cleared by a jump.
    std::optional<i64> lastAudioFrame;

private:
    struct PendingRequest {
        Shared<Watcher> watcher;
        ClipCallback callback;
    };

    StripMedia* strip() const;
    void onClipCreated(ClipResult&& result, Shared<Watcher> firstWatcher, ClipCallback first);
    // Takes the queued requests one at a time under the lock and answers each outside it.
    void answerQueued(const ClipResult& result);
    void leaveLoadingSet();

    StripContext& owner_;
    std::atomic<bool> loading_{false};
    Shared<clip::Clip> clip_;
    std::mutex pendingMutex_;
    std::deque<PendingRequest> pending_;
    std::atomic<std::size_t> pendingCount_{0};
    bool failed_ = false;
    // Declared last: cancels a clip still being made before the rest goes.
    WatcherMaster watchers_;
};

}  // namespace assembling
