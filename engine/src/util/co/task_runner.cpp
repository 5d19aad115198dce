#include "util/co/task_runner.h"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/system/system_error.hpp>

#include "util/co/coro.h"
#include "util/co/task_cancel_signal.h"
#include "util/error.h"
#include "util/log.h"

namespace co {

TaskRunner::Impl::Impl(Shared<Waiter> waiter)
    : wakeWaiter(std::move(waiter)),
      // Only the owner thread runs the loop; other threads may still post to it.
      ioContext(std::make_unique<boost::asio::io_context>(1)),
      eventQueue(wakeWaiter),
      ownerThread(currentThreadId()) {}

TaskRunner::Impl::~Impl() = default;

TaskRunner::TaskRunner(const char* name, Shared<Waiter> wakeWaiter)
    : impl_(std::make_unique<Impl>(wakeWaiter ? std::move(wakeWaiter) : std::make_shared<Waiter>())), name_(name) {}

TaskRunner::~TaskRunner() {
    for (;;) {
        try {
            if (!poll()) break;
        } catch (const std::exception& e) {
            log::write(log::Error, "TaskRunner {}: task failure while shutting down: {}", name_, e.what());
        }
    }
}

void TaskRunner::assertSameThread() const {
    if (!isOwnerThread()) verifyFailed("assert_same_thread: called from wrong thread");
}

Task<void> taskExceptionWrapper(TaskRunner& runner, Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const boost::system::system_error& e) {
        if (e.code() != boost::asio::error::operation_aborted) runner.impl().failureTexts.push_back(e.code().message());
    } catch (const std::exception& e) {
        const char* text = e.what();
        runner.impl().failureTexts.emplace_back(text && *text ? text : "Unknown exception");
    } catch (...) {
        runner.impl().failureTexts.emplace_back("Unknown exception");
    }
}

Task<void> taskCancellableWrapper(TaskRunner& runner, Shared<Watcher> watcher, Task<void> task) {
    if (!watcher->isValid()) co_return;
    co_await taskExceptionWrapper(runner, std::move(task));
}

void TaskRunner::startLocally(Task<void> task) {
    // co_spawn dispatches the first step: inside a poll of this loop it runs at once up to its
    // first suspension, elsewhere it is queued for the next poll.
    boost::asio::co_spawn(*impl_->ioContext, taskExceptionWrapper(*this, std::move(task)), boost::asio::detached);
    impl_->wakeWaiter->notify();
}

void TaskRunner::startTask(Task<void> task) {
    if (isOwnerThread()) {
        startLocally(std::move(task));
        return;
    }
    impl_->eventQueue.post([this, task = std::move(task)]() mutable { startLocally(std::move(task)); });
    impl_->wakeWaiter->notify();
}

void TaskRunner::spawn(const Shared<TaskRunner>& runner, WatcherMaster& scope, Task<void> task) {
    Shared<Watcher> watcher = scope.makeWatcher();
    auto signal = std::make_shared<TaskCancelSignal>(runner);
    scope.addSignal(signal);
    runner->spawnCancellable(std::move(task), std::move(watcher), std::move(signal));
}

namespace {

// The completion of a spawned task. It keeps the task's record alive while the task runs (the
// spawn's cancellation slot lives inside the record) and marks the task's end when it goes,
// whether it was called or dropped without a call: a spawn whose first step is cut short by a
// cancellation drops it.
class TaskEnd {
public:
    explicit TaskEnd(Shared<TaskCancelSignal> signal) : signal_(std::move(signal)) {}
    TaskEnd(TaskEnd&&) noexcept = default;
    TaskEnd& operator=(TaskEnd&&) noexcept = default;
    ~TaskEnd() {
        if (signal_) signal_->markFinished();
    }
    void operator()(std::exception_ptr) {}

private:
    Shared<TaskCancelSignal> signal_;
};

}  // namespace

void TaskRunner::spawnCancellable(Task<void> task, Shared<Watcher> watcher, Shared<TaskCancelSignal> signal) {
    assertSameThread();
    auto& io = *impl_->ioContext;
    boost::asio::cancellation_slot slot = signal->signal.slot();
    // Binding the loop's executor makes the spawn deliver a cancellation through dispatch: at
    // once inside a poll, posted to the loop otherwise.
    boost::asio::co_spawn(io, taskCancellableWrapper(*this, std::move(watcher), std::move(task)),
                          boost::asio::bind_cancellation_slot(
                              slot, boost::asio::bind_executor(io.get_executor(), TaskEnd(std::move(signal)))));
    impl_->wakeWaiter->notify();
}

void TaskRunner::adoptCancelledSignal(Shared<TaskCancelSignal> signal) {
    assertSameThread();
    impl_->cancelledSignals.push_back(std::move(signal));
}

bool TaskRunner::pollOne() {
    Impl& s = *impl_;
    if (!s.failureTexts.empty()) {
        std::string text = std::move(s.failureTexts.front());
        s.failureTexts.pop_front();
        throwRuntimeError(text);
    }
    s.eventQueue.process(std::numeric_limits<u32>::max());
    bool ran;
    try {
        ran = s.ioContext->poll_one() > 0;
    } catch (const boost::system::system_error& e) {
        // Asio 1.81's spawn re-checks the cancellation on its way into a task and on a last hop
        // after a task that never suspended; a task cancelled at that moment ends there and the
        // check's error leaves the loop. Cancellation is not an error.
        if (e.code() != boost::asio::error::operation_aborted) throw;
        ran = true;
    }
    if (s.ioContext->stopped()) s.ioContext->restart();
    sweepCancelledSignals();
    return ran;
}

bool TaskRunner::poll() {
    bool any = false;
    while (pollOne()) any = true;
    return any;
}

void TaskRunner::sweepCancelledSignals() {
    auto& list = impl_->cancelledSignals;
    if (list.empty()) return;
    for (const Shared<TaskCancelSignal>& signal : list) WatcherMaster::cancelSignal(*signal);
    std::erase_if(list, [](const Shared<TaskCancelSignal>& signal) { return !signal->inUse(); });
}

}  // namespace co
