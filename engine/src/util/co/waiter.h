#pragma once
// Waiter: a flag with a mutex and a condition variable, the meeting point between a thread that
// blocks and work that finishes elsewhere.
//
// Protocol: the blocking side calls lock() (which clears the flag), hands the work and the
// Shared<Waiter> to another thread or task, then calls wait() or waitFor() with that lock; the
// finishing side calls notify(). Because the blocking side holds the mutex from before the work
// can start, a notification cannot be missed.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "util/types.h"

class Waiter {
public:
    Waiter();
    Waiter(Waiter&&) noexcept = default;
    Waiter& operator=(Waiter&&) noexcept = default;
    ~Waiter();

    // Locks the mutex and clears the flag.
    std::unique_lock<std::mutex> lock();
    // Sets the flag and wakes one waiting thread. Throws std::system_error (operation not
    // permitted) on a moved-from Waiter.
    void notify();
    // Sets the flag and wakes every waiting thread (shutting down a set of workers).
    void notifyAll();
    // Waits until the flag is set; returns it.
    bool wait(std::unique_lock<std::mutex>& lock);
    // Waits until the flag is set or `timeoutUs` microseconds have passed on the steady clock.
    // Spurious wake-ups keep the original deadline. True when the flag was seen.
    bool waitFor(std::unique_lock<std::mutex>& lock, i64 timeoutUs);

    // Wait until `ready()` holds (checked under the mutex at once and after every wake-up), or
    // until the time-out; true when it held. For several threads sharing one Waiter, such as a
    // pool's workers: a notification's flag cannot tell which of them it was meant for, the
    // state that `ready` looks at can.
    template <class Ready>
    bool waitUntil(std::unique_lock<std::mutex>& lock, Ready ready) {
        block().condition.wait(lock, ready);
        return true;
    }
    template <class Ready>
    bool waitUntil(std::unique_lock<std::mutex>& lock, i64 timeoutUs, Ready ready) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeoutUs > 0 ? timeoutUs : 0);
        return block().condition.wait_until(lock, deadline, ready);
    }

    // The flag as of now, without locking.
    bool isDone() const;

private:
    struct Block {
        std::mutex mutex;
        std::condition_variable condition;
        std::atomic<bool> done{false};
    };
    uniqptr<Block> block_;

    Block& block() const;
};
