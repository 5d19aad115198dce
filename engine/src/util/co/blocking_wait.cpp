#include "util/co/blocking_wait.h"

#include <algorithm>
#include <thread>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace co::detail {

namespace asio = boost::asio;

namespace {
constexpr std::chrono::milliseconds kSlice{1000};
// How often the caller looks for the end of a task it has cancelled.
constexpr std::chrono::milliseconds kCancelCheck{10};
}  // namespace

struct BlockingWaitControl {
    // Set on the runner's thread: a coroutine that has not started yet must not call its producer.
    std::atomic<bool> abandoned{false};
    // Touched only on the runner's thread.
    asio::cancellation_signal signal;
};

Shared<BlockingWaitControl> makeBlockingWaitControl() { return std::make_shared<BlockingWaitControl>(); }

bool isAbandoned(const BlockingWaitControl& control) { return control.abandoned.load(std::memory_order_acquire); }

Task<void> awaitCancellable(Shared<BlockingWaitControl> control, Task<void> task) {
    asio::any_io_executor ex = co_await asio::this_coro::executor;
    struct Detach {
        asio::cancellation_signal& signal;
        ~Detach() { signal.slot().clear(); }
    } detach{control->signal};
    co_await asio::co_spawn(ex, asSpawnedRoot(std::move(task)),
                            asio::bind_cancellation_slot(control->signal.slot(), asio::use_awaitable));
}

namespace {

void requestCancel(TaskRunner& runner, const Shared<BlockingWaitControl>& control) {
    runner.impl().eventQueue.post([control] {
        control->abandoned.store(true, std::memory_order_release);
        if (control->signal.slot().has_handler()) control->signal.emit(asio::cancellation_type::all);
    });
}

}  // namespace

bool waitForBlockingResult(TaskRunner& runner, Waiter& waiter, std::unique_lock<std::mutex>& lock,
                           const std::atomic<bool>& cancelled, const Shared<BlockingWaitControl>& control,
                           std::chrono::milliseconds timeLimit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeLimit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        const auto slice = std::clamp<std::chrono::microseconds>(left, std::chrono::microseconds(0), kSlice);
        if (waiter.waitFor(lock, slice.count()) || waiter.isDone()) return true;
        if (cancelled.load(std::memory_order_acquire)) {
            log::write(log::Error, "blocking_wait cancelled after 1000ms, not calling callback");
            return false;
        }
        if (Clock::now() >= deadline) break;
    }

    log::write(log::Error, "blocking_wait gave up after {}ms, cancelling the task", timeLimit.count());
    requestCancel(runner, control);
    // The task may still hold references into the caller's objects: give it a slice to end.
    const Clock::time_point graceEnd = Clock::now() + kSlice;
    while (Clock::now() < graceEnd) {
        if (waiter.waitFor(lock, std::chrono::microseconds(kCancelCheck).count()) || waiter.isDone()) return true;
        if (cancelled.load(std::memory_order_acquire)) return false;
    }
    log::write(log::Warn, "blocking_wait: the cancelled task has not ended yet");
    return false;
}

}  // namespace co::detail
