#pragma once
// FrameLimiter: holds a loop to a target frame rate, either by sleeping (wait) or, in a program
// window, by spending the rest of each frame's budget on work that other threads and coroutines
// have posted (waitQueue).
//
//   limiter.begin(60);
//   ... draw ...
//   limiter.waitQueue({&programQueue, &workspaceQueue}, *programRunner);
//
// Belongs to the thread of its loop; reads the steady clock (getTicksUs) unless given another.

#include <initializer_list>
#include <span>

#include "util/co/event_queue.h"
#include "util/types.h"

namespace co {
class TaskRunner;
}

class FrameLimiter {
public:
    using Clock = u64 (*)();
    using Sleeper = void (*)(u64 us);

    // nanosleep (resumed after a signal) unless another sleeper is given.
    explicit FrameLimiter(Clock clock = nullptr, Sleeper sleeper = nullptr);

    // Starts a frame: stores the target rate (0 = no limit) and the frame's start time.
    void begin(u16 fps);
    // Sleeps until one frame period after the frame's start.
    void wait();
    // Until one frame period after the frame's start: drains the queues (each bounded by its
    // length at the start of the pass) and polls the runner, sleeping on the runner's wake-up
    // Waiter only when a full pass found nothing to do. Runs at least one pass when fps is not 0.
    // Exceptions of jobs and of the runner's poll (task failure texts) reach the caller.
    void waitQueue(std::span<EventQueueImpl<>* const> queues, co::TaskRunner& runner);
    void waitQueue(std::initializer_list<EventQueueImpl<>*> queues, co::TaskRunner& runner) {
        waitQueue(std::span<EventQueueImpl<>* const>(queues.begin(), queues.size()), runner);
    }

    u16 fps() const { return fps_; }
    u64 frameStartUs() const { return frameStartUs_; }
    u64 waitStartUs() const { return waitStartUs_; }
    // The frame period in microseconds: (1000 / fps) * 1000 in single precision, truncated.
    u64 framePeriodUs() const;

private:
    u16 fps_ = 0;
    u64 frameStartUs_ = 0;
    u64 waitStartUs_ = 0;
    Clock clock_;
    Sleeper sleeper_;
};
