#pragma once
// EventQueueImpl<>: the engine's cross-thread job queue. Any thread posts a job (a move-only
// callable, optionally bound to a Watcher); one consuming thread takes the jobs out in posting
// order and runs them. Task runners embed one so that other threads can start tasks on them,
// program windows and workspaces keep one (SharedEventQueue) that the program loop drains every
// frame, and every WorkerPool uses one as its work list.
//
// The mutex is held only to add, find or take out one job, never while a job runs, so a job may
// post to its own queue and posting never waits for a running job.

#include <atomic>
#include <deque>
#include <mutex>

#include "util/co/waiter.h"
#include "util/co/watcher.h"
#include "util/thread_info.h"
#include "util/types.h"

template <class Fn = Func<void()>>
class EventQueueImpl {
public:
    struct Job {
        Fn fn;
        u64 seq = 0;
        // Empty when the job is not bound to a scope; otherwise it runs only while valid.
        Shared<Watcher> watcher;
    };

    // The queue notifies `waiter` after every post; without one it makes its own. A window's or
    // a runner's queue shares the waiter its owning loop sleeps on, so a post wakes that loop.
    explicit EventQueueImpl(Shared<Waiter> waiter = nullptr);
    EventQueueImpl(const EventQueueImpl&) = delete;
    EventQueueImpl& operator=(const EventQueueImpl&) = delete;
    // Queued jobs are destroyed without running; the queue's own scope is cancelled.
    ~EventQueueImpl();

    // Append a job and return its sequence number (0, 1, 2, ... per queue). Any thread.
    u64 post(Fn fn);
    u64 post(Shared<Watcher> watcher, Fn fn);
    // Binds the job to a new watcher of `scope`, made while the queue's mutex is held
    // (lock order: queue mutex, then the scope's state mutex).
    u64 post(WatcherMaster& scope, Fn fn);

    // Runs queued jobs on the calling thread, one at a time with the mutex released while each
    // runs. Reads the queue length q once and stops after taking min(max, q) + 1 jobs or when
    // the queue is empty, so jobs posted meanwhile can be picked up by the same call (a worker
    // with max 1 takes up to two). A job whose watcher is no longer valid is destroyed without
    // running but still counted. Returns the number of jobs taken. A job that throws leaves with
    // its exception after it has been destroyed; the remaining jobs stay queued.
    u32 process(u32 max);

    // Removes the first queued job with this sequence number; a job already taken is not
    // affected. True when one was removed.
    bool remove(u64 seq);
    // Drops every queued job without running it (destroyed outside the mutex); a job already
    // taken is not affected. Returns how many were dropped.
    std::size_t clear();

    // Jobs queued now (not counting running ones).
    std::size_t size() const;
    // Jobs being run at this moment.
    u32 runningCount() const { return running_.load(std::memory_order_acquire); }
    // True when nothing is queued and nothing runs. A job is counted as running before it
    // leaves the list, so this never sees a gap between the two.
    bool isIdle() const;

    const Shared<Waiter>& waiter() const { return waiter_; }
    ThreadId ownerThread() const { return ownerThread_; }
    // The thread holding the mutex at this moment, 0 while it is free (diagnostics).
    ThreadId lockOwner() const { return lockOwner_.load(std::memory_order_relaxed); }
    // The queue's own cancellation scope; destroyed (cancelled) with the queue.
    WatcherMaster& queueWatcher() { return queueWatcher_; }

private:
    // Locks the mutex and records the holder for diagnostics.
    class Guard;

    u64 append(Fn&& fn, Shared<Watcher>&& watcher);

    ThreadId ownerThread_;
    WatcherMaster queueWatcher_;
    Shared<Waiter> waiter_;
    std::atomic<u32> running_{0};
    mutable std::mutex mutex_;
    mutable std::atomic<ThreadId> lockOwner_{0};
    std::atomic<u64> nextSeq_{0};
    std::deque<Job> jobs_;
};

extern template class EventQueueImpl<>;

using SharedEventQueue = Shared<EventQueueImpl<>>;
