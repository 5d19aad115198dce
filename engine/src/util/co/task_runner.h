#pragma once
// co::TaskRunner: the single-thread executor on which the application's coroutines run. It owns
// an Asio event loop and an event queue and advances them only when its owner thread polls it;
// it never starts a thread. Other threads hand work to it through startTask or its event queue.
//
// Typical use on the owner thread:
//   auto runner = std::make_shared<co::TaskRunner>("program", wakeWaiter);
//   co::TaskRunner::spawn(runner, scope, doWork());   // cancelled with `scope`
//   ... every frame: runner->poll();                   // throws the texts of failed tasks
//
// A task's error never reaches the code that started it: its text is queued and thrown by a
// later pollOne, one text per call, oldest first. Cancellation is not an error: a cancelled task
// ends quietly with Asio's operation_aborted.

#include <deque>
#include <string>
#include <vector>

#include "util/co/event_queue.h"
#include "util/co/task.h"
#include "util/co/waiter.h"
#include "util/co/watcher.h"
#include "util/thread_info.h"
#include "util/types.h"

struct TaskCancelSignal;

namespace co {

class TaskRunner {
public:
    // The runner's state. Other subsystems copy its wakeWaiter and use its event loop.
    struct Impl {
        // Notified whenever a task is started or work is handed in, so that a loop that sleeps
        // on it between frames wakes at once.
        Shared<Waiter> wakeWaiter;
        uniqptr<boost::asio::io_context> ioContext;
        // Jobs from any thread, run at the start of every pollOne. Shares wakeWaiter.
        EventQueueImpl<> eventQueue;
        // Records of cancelled tasks, kept until the task has let go of them.
        std::vector<Shared<TaskCancelSignal>> cancelledSignals;
        // One text per task that ended with an error, oldest first.
        std::deque<std::string> failureTexts;
        ThreadId ownerThread;

        explicit Impl(Shared<Waiter> waiter);
        ~Impl();
    };

    // `name` must be a static text ("main", "program", "workspace"). The calling thread becomes
    // the owner. Always held as Shared<TaskRunner>: cancellation records refer to it weakly.
    TaskRunner(const char* name, Shared<Waiter> wakeWaiter);
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;
    // Polls until nothing runs (failure texts still queued are logged, not thrown), then drops
    // queued jobs and pending handlers without running them.
    ~TaskRunner();

    Impl& impl() { return *impl_; }
    boost::asio::io_context& ioContext() { return *impl_->ioContext; }
    const char* name() const { return name_; }

    ThreadId ownerThread() const { return impl_->ownerThread; }
    bool isOwnerThread() const { return currentThreadId() == impl_->ownerThread; }
    // Verification failure "assert_same_thread: called from wrong thread" off the owner thread.
    void assertSameThread() const;

    // Starts a task outside any scope. Any thread: on the owner thread it starts at once (inside
    // a poll it runs up to its first suspension before this returns, elsewhere it begins at the
    // next poll); from another thread the start is queued and begins at the owner's next poll.
    void startTask(Task<void> task);
    // Starts a task under `scope` (owner thread only): cancelling or destroying the scope
    // cancels the task, and a task cancelled before its first step never runs.
    static void spawn(const Shared<TaskRunner>& runner, WatcherMaster& scope, Task<void> task);
    // The second half of spawn: starts the task bound to `watcher` and to the record's signal.
    void spawnCancellable(Task<void> task, Shared<Watcher> watcher, Shared<TaskCancelSignal> signal);
    // Keeps a cancelled task's record until the task has ended (owner thread only; called by
    // WatcherMaster::cancelAll).
    void adoptCancelledSignal(Shared<TaskCancelSignal> signal);

    // Throws the oldest failure text if there is one; otherwise drains the event queue, runs at
    // most one ready handler of the event loop and sweeps the cancelled records. True when a
    // handler ran (jobs do not count).
    bool pollOne();
    // pollOne until it returns false; true when any call ran a handler.
    bool poll();

private:
    void startLocally(Task<void> task);
    void sweepCancelledSignals();

    uniqptr<Impl> impl_;
    const char* name_;
};

// The coroutine in which every started task runs: it awaits the task and consumes every
// outcome. operation_aborted ends it quietly; any other Boost system error queues its message;
// any other exception queues its what() text ("Unknown exception" when it has none).
Task<void> taskExceptionWrapper(TaskRunner& runner, Task<void> task);
// The coroutine of a spawned task: returns at once when the watcher's scope was cancelled before
// the task's first step, otherwise awaits taskExceptionWrapper.
Task<void> taskCancellableWrapper(TaskRunner& runner, Shared<Watcher> watcher, Task<void> task);

}  // namespace co
