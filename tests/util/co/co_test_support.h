#pragma once
// Helpers shared by the coroutine engine tests.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "support/log_capture.h"
#include "util/co/task_runner.h"
#include "util/co/waiter.h"
#include "util/log.h"
#include "util/thread_info.h"

namespace co_test {

using Clock = std::chrono::steady_clock;

inline long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

using ::LogCapture;

// Verification failures log and throw (the mode after start-up) while alive.
class ThrowingChecks {
public:
    ThrowingChecks() : previous_(verifyFailureMode()) { setVerifyFailureMode(1); }
    ~ThrowingChecks() { setVerifyFailureMode(previous_); }

private:
    int previous_;
};

// Polls `runner` until `done` holds or the time runs out; true when it held.
inline bool pollUntil(co::TaskRunner& runner, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        runner.poll();
        std::unique_lock lock = runner.impl().wakeWaiter->lock();
        runner.impl().wakeWaiter->waitFor(lock, 1000);
    }
    return true;
}

// A runner owned and polled by a thread of its own, as the main thread polls the real ones.
class PolledRunner {
public:
    PolledRunner() {
        std::promise<co::TaskRunner*> ready;
        auto future = ready.get_future();
        thread_ = std::thread([this, &ready] {
            auto runner = std::make_shared<co::TaskRunner>("test", std::make_shared<Waiter>());
            ready.set_value(runner.get());
            while (!stop_.load()) {
                try {
                    runner->poll();
                } catch (const std::exception&) {
                    // Task failures are not what these tests look at.
                }
                std::unique_lock lock = runner->impl().wakeWaiter->lock();
                runner->impl().wakeWaiter->waitFor(lock, 1000);
            }
        });
        runner_ = future.get();
    }
    ~PolledRunner() {
        stop_.store(true);
        runner_->impl().wakeWaiter->notify();
        thread_.join();
    }
    co::TaskRunner& runner() { return *runner_; }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
    co::TaskRunner* runner_ = nullptr;
};

}  // namespace co_test
