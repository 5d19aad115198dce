#pragma once
// While a program stands by, the main loop sleeps in the SDL module until an event arrives. Work
// that other threads hand to the program (its event queue, its task runners) notifies the
// program's waiter; this bridge turns that notification into a main-loop wake-up, so the posted
// work runs at once instead of waiting for the next input event.
//
// A thread of its own blocks on the waiter only between arm and disarm. The waiter's flag has one
// consumer at a time: the frame pacing outside standby, the bridge inside it.

#include <atomic>
#include <mutex>
#include <thread>

#include "util/co/waiter.h"
#include "util/types.h"

namespace app {

class StandbyWake {
public:
    StandbyWake() = default;
    ~StandbyWake();
    StandbyWake(const StandbyWake&) = delete;
    StandbyWake& operator=(const StandbyWake&) = delete;

    // Starts watching `waiter`; `wake` runs (on the bridge thread) at its next notification, which
    // `pendingWork` makes at once when work arrived before the bridge was watching. One wake-up
    // per arming.
    void arm(Shared<Waiter> waiter, Func<void()> wake, Func<bool()> pendingWork);
    // Stops watching and joins the thread.
    void disarm();
    // Watching, and no wake-up passed on yet.
    bool isArmed() const { return thread_.joinable() && !fired_.load(); }
    // Wake-ups passed on so far.
    u64 wakeCount() const { return wakeCount_.load(); }

private:
    std::thread thread_;
    Shared<Waiter> waiter_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> fired_{false};
    std::atomic<u64> wakeCount_{0};
};

}  // namespace app
