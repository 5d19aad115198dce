#pragma once
// co::blockingWait: lets a thread that is not a coroutine run a coroutine on a task runner and
// block until it has produced its value. The caller must not be the runner's own thread (the
// runner could never run the task); such a call logs an error and returns empty.
//
//   Optional<u64> size = co::blockingWait<u64>(runner, [&] { return querySize(path); });
//
// The caller waits in slices of 1000 ms. It returns the value as soon as the task completes;
// empty at the end of the first slice after the task ended without a value (it raised or was
// cancelled); and empty once `timeLimit` has passed, after cancelling the task and giving it one
// more slice to let go of anything it borrowed from the caller.

#include <atomic>
#include <chrono>
#include <mutex>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/co/waiter.h"
#include "util/log.h"
#include "util/optional.h"
#include "util/types.h"

namespace co {

inline constexpr std::chrono::milliseconds kBlockingWaitTimeLimit{60'000};

namespace detail {

// Sets the shared flag when the coroutine's frame lets go of it. It is a parameter of the
// coroutine, so even a frame destroyed before its first step (a runner dropping a queued start)
// releases the caller.
class BlockingWaitGuard {
public:
    explicit BlockingWaitGuard(Shared<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    BlockingWaitGuard(BlockingWaitGuard&& other) noexcept : flag_(std::move(other.flag_)) {}
    BlockingWaitGuard& operator=(BlockingWaitGuard&&) = delete;
    ~BlockingWaitGuard() {
        if (flag_) flag_->store(true, std::memory_order_release);
    }

private:
    Shared<std::atomic<bool>> flag_;
};

// Lets the blocked caller cancel its coroutine from another thread: the request travels through
// the runner's event queue and takes effect on the runner's thread.
struct BlockingWaitControl;
Shared<BlockingWaitControl> makeBlockingWaitControl();
bool isAbandoned(const BlockingWaitControl& control);
// Awaits `task` so that a cancellation request of `control` cancels it.
Task<void> awaitCancellable(Shared<BlockingWaitControl> control, Task<void> task);

template <class ResultType>
Task<void> produceInto(Func<Task<ResultType>()> producer, Optional<ResultType>& out) {
    out.emplace(co_await producer());
}

// The waiting half. True when the coroutine stored its result.
bool waitForBlockingResult(TaskRunner& runner, Waiter& waiter, std::unique_lock<std::mutex>& lock,
                           const std::atomic<bool>& cancelled, const Shared<BlockingWaitControl>& control,
                           std::chrono::milliseconds timeLimit);

}  // namespace detail

// The coroutine side, started on the runner: awaits the producer's task, stores its value and
// notifies the waiter. A failure or cancellation leaves the result empty and the waiter alone.
template <class ResultType>
Task<void> __blocking_wait_internal(Shared<Waiter> waiter, [[maybe_unused]] detail::BlockingWaitGuard guard,
                                    Shared<Optional<ResultType>> result, Func<Task<ResultType>()> producer,
                                    Shared<detail::BlockingWaitControl> control) {
    if (detail::isAbandoned(*control)) co_return;
    Optional<ResultType> value;
    co_await detail::awaitCancellable(control, detail::produceInto<ResultType>(std::move(producer), value));
    *result = std::move(value);
    waiter->notify();
}

template <class ResultType>
Optional<ResultType> blockingWait(TaskRunner& runner, Func<Task<ResultType>()> producer,
                                  std::chrono::milliseconds timeLimit = kBlockingWaitTimeLimit) {
    if (runner.isOwnerThread()) {
        log::write(log::Error, "blocking_wait called on the thread of runner {}", runner.name());
        return {};
    }
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto waiter = std::make_shared<Waiter>();
    auto result = std::make_shared<Optional<ResultType>>();
    auto control = detail::makeBlockingWaitControl();
    // Held from before the task can start, so its notification cannot be missed.
    std::unique_lock<std::mutex> lock = waiter->lock();
    runner.startTask(__blocking_wait_internal<ResultType>(waiter, detail::BlockingWaitGuard(cancelled), result,
                                                          std::move(producer), control));
    if (!detail::waitForBlockingResult(runner, *waiter, lock, *cancelled, control, timeLimit)) return {};
    return *result;
}

}  // namespace co
