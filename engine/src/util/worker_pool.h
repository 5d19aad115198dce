#pragma once
// WorkerPool: runs blocking work off the GUI thread on a few low-priority threads started on
// demand. Its work list is an EventQueueImpl<>; posting to a pool is posting to that queue.
//
// The first worker stays for the pool's life; further workers start while queued jobs outnumber
// the workers (up to the pool's maximum, never more than the processors available to the
// process) and retire after about six seconds without work. Idle workers sleep on the queue's
// Waiter, so a post to an idle pool starts its job at once. A job that throws is logged and the
// worker goes on.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "util/co/event_queue.h"
#include "util/types.h"

class WorkerPool {
public:
    // How long a worker other than the first waits for work before it ends.
    static constexpr std::chrono::microseconds kIdleRetire{6'175'225};

    // `name` must outlive the pool (callers pass literals); worker threads are named "{name}-{n}".
    // No thread starts before the first post.
    WorkerPool(u32 maxThreads, std::string_view name, std::chrono::microseconds idleRetire = kIdleRetire);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Stops and joins every worker (each finishes the jobs it has taken), then destroys the jobs
    // still queued without running them.
    ~WorkerPool();

    // Queue a job (optionally bound to a watcher or to a new watcher of a scope, see
    // EventQueueImpl::post), start a worker when needed, and return the job's sequence number.
    // Any thread.
    u64 post(Func<void()> fn);
    u64 post(Shared<Watcher> watcher, Func<void()> fn);
    u64 post(WatcherMaster& scope, Func<void()> fn);

    // Returns once nothing is queued and no job is running.
    void waitIdle();
    // Removes the queued job with this number; a job already taken by a worker is not affected.
    void cancelJob(u64 seq);

    u32 maxThreads() const { return maxThreads_; }
    std::string_view name() const { return name_; }
    // Worker threads that have not ended yet.
    u32 workerCount() const;

private:
    struct WorkerThread {
        // The worker that was alone when it started; it never retires.
        bool persistent = false;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    void maybeStartWorker();
    void workerMain(WorkerThread& record, u32 index);
    // Runs the next jobs; false when there were none.
    bool runJobs();
    void notifyIdleWatchers();

    std::atomic<bool> stopping_{false};
    EventQueueImpl<> queue_;
    mutable std::mutex workersMutex_;
    std::vector<uniqptr<WorkerThread>> workers_;
    u32 maxThreads_;
    std::string_view name_;
    std::chrono::microseconds idleRetire_;
    std::mutex idleMutex_;
    std::condition_variable idleCondition_;
};

// The process-wide pool (at most four threads, named GlobalWorker-1 ...), made on first use.
WorkerPool& getGlobalWorker();
// Stops and destroys the process-wide pool; the application context calls it when it ends.
void destroyGlobalWorker();
