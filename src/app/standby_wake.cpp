#include "app/standby_wake.h"

#include <condition_variable>

#include "util/thread_info.h"

namespace app {

StandbyWake::~StandbyWake() { disarm(); }

void StandbyWake::arm(Shared<Waiter> waiter, Func<void()> wake, Func<bool()> pendingWork) {
    disarm();
    stop_ = false;
    fired_ = false;
    waiter_ = waiter;
    // The thread reports once it holds the waiter's lock: a notification from then on cannot be
    // missed, and anything posted before is seen by pendingWork.
    std::mutex readyMutex;
    std::condition_variable readyCondition;
    bool ready = false;
    thread_ = std::thread([this, waiter, wake = std::move(wake), &readyMutex, &readyCondition, &ready]() mutable {
        setThreadName("StandbyWake");
        auto lock = waiter->lock();
        {
            std::lock_guard guard(readyMutex);
            ready = true;
        }
        readyCondition.notify_one();
        // One wake-up per arming: the woken loop drains the queues and arms again while it
        // still stands by, so no notification falls between two waits.
        waiter->wait(lock);
        fired_ = true;
        if (stop_.load()) return;
        ++wakeCount_;
        wake();
    });
    std::unique_lock readyLock(readyMutex);
    readyCondition.wait(readyLock, [&] { return ready; });
    readyLock.unlock();
    if (pendingWork && pendingWork()) waiter->notify();
}

void StandbyWake::disarm() {
    if (!thread_.joinable()) return;
    stop_ = true;
    waiter_->notify();
    thread_.join();
    waiter_.reset();
}

}  // namespace app
