#pragma once
// Random access to the frames of one clip for threads other than the GUI thread (player
// tracking): a thread asks for frame n and gets a callback with the picture. Requests are served
// on the GUI thread, one per pass of the workspace's event queue, smallest frame first, so the
// clip's decoder mostly moves forward; recent results are kept in a small cache.

#include <list>
#include <mutex>
#include <unordered_map>

#include "clip/clip_size.h"
#include "util/co/watcher.h"
#include "util/image/image.h"
#include "util/types.h"

class Workspace;
class Framebuffer;

namespace cv {
class Mat;
}

namespace clip {

class Clip;
class Frame;

struct FrameResult {
    // Mode frame: the frame's coded size; mode rgb: the clip's size.
    ClipSize size;
    // Mode frame only.
    Shared<Frame> frame;
    // Mode rgb only: 8-bit RGB rows, top first.
    Image pixels;

    // Mode rgb: a height × width, 8-bit, three-channel matrix over `pixels` (no copy; it lives as
    // long as this result). Mode frame: an empty matrix.
    cv::Mat matrix() const;
};

class FrameRequestWorker {
public:
    enum class Mode : int { frame = 0, rgb = 1 };
    using Callback = Func<void(Shared<FrameResult>)>;

    // A frame that stays unready this long is given up with an empty result.
    static constexpr u64 ReadyTimeoutMs = 10'000;
    static constexpr u32 RetryDelayMs = 10;

    FrameRequestWorker(Workspace& workspace, Mode mode, Shared<Clip> clip, int capacity);
    // Pending requests are dropped without being called.
    ~FrameRequestWorker();
    FrameRequestWorker(const FrameRequestWorker&) = delete;
    FrameRequestWorker& operator=(const FrameRequestWorker&) = delete;

    // Any thread. The callback runs on the GUI thread with the result, or with null when the
    // frame does not exist (negative, at or past the end, or never ready).
    void request(int frame, Callback callback);
    ClipSize clipSize();
    int clipFrameCount();
    // Frames held by the cache (tests and diagnostics).
    std::size_t cachedFrames();
    // The millisecond clock of the cache times and the ready timeout; tests replace it.
    void setClock(Func<u64()> clock);

private:
    struct Request {
        int frame = 0;
        Callback callback;
        // When it was first found unready; 0 while it has not been tried.
        u64 waitingSince = 0;
    };
    struct CacheEntry {
        u64 created = 0;
        u64 lastUsed = 0;
        Shared<FrameResult> result;
    };

    // Posts a serving step unless one is posted already; under the mutex.
    void scheduleLocked();
    void serve();
    Shared<FrameResult> produce(int frame);
    u64 now();

    std::mutex mutex_;
    Workspace* workspace_;
    Mode mode_;
    int capacity_;
    uniqptr<Framebuffer> framebuffer_;
    Shared<Clip> clip_;
    std::unordered_map<int, CacheEntry> cache_;
    std::list<Request> pending_;
    bool scheduled_ = false;
    Func<u64()> clock_;
    // Declared last, destroyed first: posted steps and retry timers stop here.
    WatcherMaster watchers_;
};

}  // namespace clip
