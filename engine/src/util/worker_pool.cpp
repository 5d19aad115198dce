#include "util/worker_pool.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "util/log.h"
#include "util/thread_info.h"

WorkerPool::WorkerPool(u32 maxThreads, std::string_view name, std::chrono::microseconds idleRetire)
    : maxThreads_(std::max(1u, std::min(maxThreads, hardwareThreadCount()))), name_(name), idleRetire_(idleRetire) {}

WorkerPool::~WorkerPool() {
    stopping_.store(true, std::memory_order_release);
    queue_.waiter()->notifyAll();
    std::lock_guard lock(workersMutex_);
    for (auto& worker : workers_) {
        if (worker->thread.joinable()) worker->thread.join();
    }
    workers_.clear();
}

u64 WorkerPool::post(Func<void()> fn) {
    u64 seq = queue_.post(std::move(fn));
    maybeStartWorker();
    return seq;
}

u64 WorkerPool::post(Shared<Watcher> watcher, Func<void()> fn) {
    u64 seq = queue_.post(std::move(watcher), std::move(fn));
    maybeStartWorker();
    return seq;
}

u64 WorkerPool::post(WatcherMaster& scope, Func<void()> fn) {
    u64 seq = queue_.post(scope, std::move(fn));
    maybeStartWorker();
    return seq;
}

void WorkerPool::maybeStartWorker() {
    std::lock_guard lock(workersMutex_);
    std::erase_if(workers_, [](const uniqptr<WorkerThread>& worker) {
        if (!worker->finished.load(std::memory_order_acquire)) return false;
        worker->thread.join();
        return true;
    });
    const std::size_t queued = queue_.size();
    if (workers_.size() >= queued || workers_.size() >= maxThreads_) return;
    auto record = std::make_unique<WorkerThread>();
    record->persistent = workers_.empty();
    WorkerThread& ref = *record;
    workers_.push_back(std::move(record));
    const u32 index = static_cast<u32>(workers_.size());
    ref.thread = std::thread([this, &ref, index] { workerMain(ref, index); });
}

bool WorkerPool::runJobs() {
    u32 taken = 0;
    try {
        taken = queue_.process(1);
    } catch (const std::exception& e) {
        taken = 1;
        log::write(log::Error, "{}: a job failed: {}", name_, e.what());
    } catch (...) {
        taken = 1;
        log::write(log::Error, "{}: a job failed with an unknown exception", name_);
    }
    if (taken > 0) notifyIdleWatchers();
    return taken > 0;
}

void WorkerPool::notifyIdleWatchers() {
    // Taking the mutex orders this wake-up after a waitIdle that has just looked and found work.
    { std::lock_guard lock(idleMutex_); }
    idleCondition_.notify_all();
}

void WorkerPool::workerMain(WorkerThread& record, u32 index) {
    lowerCurrentThreadPriority();
    setThreadName(fmt::format("{}-{}", name_, index));
    Waiter& waiter = *queue_.waiter();
    auto idleSince = std::chrono::steady_clock::now();
    while (!stopping_.load(std::memory_order_acquire)) {
        if (runJobs()) {
            idleSince = std::chrono::steady_clock::now();
            continue;
        }
        // Workers share the queue's Waiter, so they wait for the state itself (work or the stop)
        // rather than for its flag, which another worker may already have cleared. The look
        // happens under the waiter's mutex: a post made after it notifies while we wait.
        auto ready = [this] { return stopping_.load(std::memory_order_acquire) || queue_.size() > 0; };
        std::unique_lock lock = waiter.lock();
        if (record.persistent) {
            waiter.waitUntil(lock, ready);
            continue;
        }
        const auto idle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - idleSince);
        if (idle >= idleRetire_ && !ready()) break;
        waiter.waitUntil(lock, (idleRetire_ - idle).count(), ready);
    }
    record.finished.store(true, std::memory_order_release);
}

void WorkerPool::waitIdle() {
    std::unique_lock lock(idleMutex_);
    idleCondition_.wait(lock, [this] { return queue_.isIdle(); });
}

void WorkerPool::cancelJob(u64 seq) {
    if (queue_.remove(seq)) notifyIdleWatchers();
}

u32 WorkerPool::workerCount() const {
    std::lock_guard lock(workersMutex_);
    return static_cast<u32>(std::count_if(workers_.begin(), workers_.end(), [](const uniqptr<WorkerThread>& worker) {
        return !worker->finished.load(std::memory_order_acquire);
    }));
}

namespace {
std::mutex g_globalWorkerMutex;
uniqptr<WorkerPool> g_globalWorker;
}  // namespace

WorkerPool& getGlobalWorker() {
    std::lock_guard lock(g_globalWorkerMutex);
    if (!g_globalWorker) g_globalWorker = std::make_unique<WorkerPool>(4, "GlobalWorker");
    return *g_globalWorker;
}

void destroyGlobalWorker() {
    std::lock_guard lock(g_globalWorkerMutex);
    g_globalWorker.reset();
}
