#pragma once
// Cancellation scopes. An object that starts asynchronous work owns a WatcherMaster; everything
// started under it receives a Watcher, a shared token that is asked with isValid() before it
// touches its owner. Coroutine tasks spawned under the scope are also registered with it by a
// TaskCancelSignal, so cancelling or destroying the master both invalidates every token and
// interrupts every running task.
//
// Scopes whose tasks run on a task runner must be cancelled and destroyed on that runner's thread
// (the main thread): the runner takes over the cancelled tasks' records only there.

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "util/thread_info.h"
#include "util/types.h"

class WatcherMaster;
// Defined in util/co/task_cancel_signal.h (it carries an Asio cancellation signal).
struct TaskCancelSignal;

class Watcher {
public:
    struct State;

    explicit Watcher(Weak<State> link) : link_(std::move(link)) {}
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    ~Watcher();

    // True while the scope lives and has not cancelled this watcher. Takes no lock.
    bool isValid() const;
    // The owning scope under the same condition, otherwise null.
    WatcherMaster* master() const;

private:
    friend class WatcherMaster;
    Weak<State> link_;
    // Set by cancelAll. The weak link itself is never written after construction, so readers on
    // other threads need no lock.
    std::atomic<bool> cut_{false};
};

class WatcherMaster {
public:
    WatcherMaster();
    WatcherMaster(const WatcherMaster&) = delete;
    WatcherMaster& operator=(const WatcherMaster&) = delete;
    // Cancels everything started under the scope. Never throws: a failure of the hand-over to a
    // runner (wrong thread) has been logged by the check that raised it.
    ~WatcherMaster();

    // A new token linked to this scope.
    Shared<Watcher> makeWatcher();
    // Registers a task started under the scope, first dropping the records of finished tasks.
    void addSignal(Shared<TaskCancelSignal> signal);
    // Invalidates every token made so far and cancels every registered task, handing each task's
    // record to its runner; the scope stays usable for new work. Logs at TRACE
    // "WatcherMaster: cancelled {} out of {} signals" when any task was registered.
    void cancelAll();
    // Emits the cancellation of one task once; later calls do nothing.
    static void cancelSignal(TaskCancelSignal& signal);

    ThreadId creatingThread() const { return creatingThread_; }
    // Registered task records not yet pruned or cancelled (tests and diagnostics).
    std::size_t signalCount() const;

private:
    Shared<Watcher::State> state_;
    ThreadId creatingThread_;

    void ensureState();
};

struct Watcher::State {
    WatcherMaster* master;
    mutable std::mutex mutex;
    // Live watchers by address.
    std::map<const Watcher*, Weak<Watcher>> watchers;
    // One record per task started under the scope, in start order.
    std::vector<Shared<TaskCancelSignal>> signals;
};
