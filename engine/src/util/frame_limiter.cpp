#include "util/frame_limiter.h"

#include <cerrno>
#include <ctime>

#include "util/co/task_runner.h"
#include "util/ticks.h"

namespace {

void sleepMicroseconds(u64 us) {
    timespec request{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000) * 1000};
    timespec left{};
    while (nanosleep(&request, &left) != 0 && errno == EINTR) request = left;
}

}  // namespace

FrameLimiter::FrameLimiter(Clock clock, Sleeper sleeper)
    : clock_(clock ? clock : &getTicksUs), sleeper_(sleeper ? sleeper : &sleepMicroseconds) {}

void FrameLimiter::begin(u16 fps) {
    fps_ = fps;
    frameStartUs_ = clock_();
}

u64 FrameLimiter::framePeriodUs() const {
    if (fps_ == 0) return 0;
    return static_cast<u64>((1000.0f / static_cast<float>(fps_)) * 1000.0f);
}

void FrameLimiter::wait() {
    if (fps_ == 0) return;
    const u64 now = clock_();
    waitStartUs_ = now;
    const i64 remaining = static_cast<i64>(framePeriodUs()) - (static_cast<i64>(now) - static_cast<i64>(frameStartUs_));
    if (remaining <= 0) return;
    sleeper_(static_cast<u64>(remaining));
}

void FrameLimiter::waitQueue(std::span<EventQueueImpl<>* const> queues, co::TaskRunner& runner) {
    if (fps_ == 0) return;
    const u64 start = clock_();
    waitStartUs_ = start;
    const i64 budget = static_cast<i64>(framePeriodUs()) + static_cast<i64>(frameStartUs_) - static_cast<i64>(start);
    Shared<Waiter> waiter = runner.impl().wakeWaiter;
    for (;;) {
        bool didWork = false;
        for (EventQueueImpl<>* queue : queues) {
            const std::size_t queued = queue->size();
            if (queued > 0 && queue->process(static_cast<u32>(queued)) > 0) didWork = true;
        }
        if (runner.poll()) didWork = true;

        const i64 elapsed = static_cast<i64>(clock_()) - static_cast<i64>(start);
        if (elapsed >= budget) break;

        std::unique_lock lock = waiter->lock();
        // A post that landed between the pass and the lock cleared its own notification with
        // the lock above; looking at the queues once more keeps it from waiting a whole frame.
        bool pending = runner.impl().eventQueue.size() > 0;
        for (EventQueueImpl<>* queue : queues) pending = pending || queue->size() > 0;
        if (!didWork && !pending) waiter->waitFor(lock, budget - elapsed);
    }
}
