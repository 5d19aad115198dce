#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "co/co_test_support.h"
#include "util/thread_info.h"
#include "util/worker_pool.h"

namespace {

using co_test::Clock;
using co_test::LogCapture;
using co_test::msSince;
using namespace std::chrono_literals;

// Holds jobs until opened.
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        condition_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        condition_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    bool open_ = false;
};

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::string currentName() {
    Optional<std::string> name = currentThreadName();
    return name ? *name : std::string();
}

TEST(WorkerPool, FirstPostStartsOneWorkerNamedAfterThePool) {
    WorkerPool pool(4, "TestPool");
    EXPECT_EQ(pool.workerCount(), 0u);
    std::mutex mutex;
    std::string name;
    pool.post([&] {
        std::lock_guard lock(mutex);
        name = currentName();
    });
    pool.waitIdle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(name, "TestPool-1");
    EXPECT_EQ(pool.workerCount(), 1u);
}

TEST(WorkerPool, WorkersStartWhileJobsOutnumberThemUpToTheMaximum) {
    WorkerPool pool(4, "Grow");
    const u32 cap = pool.maxThreads();
    EXPECT_EQ(cap, std::min(4u, hardwareThreadCount()));
    Gate gate;
    std::mutex mutex;
    std::set<std::string> names;
    for (int i = 0; i < 12; ++i) {
        pool.post([&] {
            {
                std::lock_guard lock(mutex);
                names.insert(currentName());
            }
            gate.pass();
        });
        EXPECT_LE(pool.workerCount(), cap);
    }
    EXPECT_TRUE(waitFor([&] {
        std::lock_guard lock(mutex);
        return names.size() == cap;
    }));
    EXPECT_EQ(pool.workerCount(), cap);
    gate.open();
    pool.waitIdle();
    for (u32 i = 1; i <= cap; ++i) EXPECT_TRUE(names.count("Grow-" + std::to_string(i))) << i;
}

TEST(WorkerPool, ProcessorsAvailableToTheProcessCapTheThreads) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    if (CPU_COUNT(&original) < 2) GTEST_SKIP() << "needs two processors";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, picked = 0; cpu < CPU_SETSIZE && picked < 2; ++cpu) {
        if (CPU_ISSET(cpu, &original)) CPU_SET(cpu, &two), ++picked;
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    WorkerPool pool(8, "Capped");
    sched_setaffinity(0, sizeof original, &original);
    EXPECT_EQ(pool.maxThreads(), 2u);

    Gate gate;
    for (int i = 0; i < 10; ++i) pool.post([&] { gate.pass(); });
    EXPECT_EQ(pool.workerCount(), 2u);
    gate.open();
    pool.waitIdle();
}

TEST(WorkerPool, ThrowingJobIsLoggedAndTheWorkerGoesOn) {
    WorkerPool pool(1, "Sturdy");
    LogCapture capture;
    pool.post([] { throw std::runtime_error("broken job"); });
    pool.waitIdle();
    std::atomic<bool> ran{false};
    pool.post([&] { ran = true; });
    pool.waitIdle();
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(pool.workerCount(), 1u);
    EXPECT_NE(capture.take().find("broken job"), std::string::npos);
}

TEST(WorkerPool, CancelJobRemovesOnlyThatQueuedJob) {
    WorkerPool pool(1, "Cancel");
    Gate gate;
    std::atomic<bool> blocking{false};
    pool.post([&] {
        blocking = true;
        gate.pass();
    });
    ASSERT_TRUE(waitFor([&] { return blocking.load(); }));
    std::mutex mutex;
    std::vector<char> ran;
    auto job = [&](char c) {
        return [&, c] {
            std::lock_guard lock(mutex);
            ran.push_back(c);
        };
    };
    pool.post(job('a'));
    u64 b = pool.post(job('b'));
    pool.post(job('c'));
    pool.cancelJob(b);
    pool.cancelJob(12345);
    gate.open();
    pool.waitIdle();
    EXPECT_EQ(ran, (std::vector<char>{'a', 'c'}));
}

TEST(WorkerPool, WaitIdleReturnsOnlyAfterTheRunningJobHasFinished) {
    WorkerPool pool(2, "Idle");
    std::atomic<bool> finished{false};
    std::atomic<bool> started{false};
    pool.post([&] {
        started = true;
        std::this_thread::sleep_for(50ms);
        finished = true;
    });
    ASSERT_TRUE(waitFor([&] { return started.load(); }));
    pool.waitIdle();
    EXPECT_TRUE(finished.load());
}

TEST(WorkerPool, DestructionFinishesTakenJobsAndDropsTheRestUnrun) {
    struct Counted {
        std::atomic<int>* dropped;
        std::atomic<int>* ran;
        bool armed = true;
        Counted(std::atomic<int>* d, std::atomic<int>* r) : dropped(d), ran(r) {}
        Counted(Counted&& o) noexcept : dropped(o.dropped), ran(o.ran), armed(o.armed) { o.armed = false; }
        ~Counted() {
            if (armed) ++*dropped;
        }
        void operator()() {
            armed = false;
            ++*ran;
        }
    };
    std::atomic<int> dropped{0}, ran{0};
    std::atomic<bool> blockerDone{false};
    Gate gate;
    auto pool = std::make_unique<WorkerPool>(1, "Teardown");
    std::atomic<bool> blocking{false};
    pool->post([&] {
        blocking = true;
        gate.pass();
        blockerDone = true;
    });
    ASSERT_TRUE(waitFor([&] { return blocking.load(); }));
    for (int i = 0; i < 10; ++i) pool->post(Counted(&dropped, &ran));
    std::thread destroyer([&] { pool.reset(); });
    std::this_thread::sleep_for(20ms);
    gate.open();
    destroyer.join();
    EXPECT_TRUE(blockerDone.load());
    // The worker's current call may take one job more than it counted; the others never run.
    EXPECT_LE(ran.load(), 1);
    EXPECT_EQ(ran.load() + dropped.load(), 10);
}

TEST(WorkerPool, IdlePoolStartsAPostedJobWithoutDelay) {
    WorkerPool pool(1, "Prompt");
    pool.post([] {});
    pool.waitIdle();
    // The best of a few tries: a loaded machine can delay any one wake-up, but a worker that sleeps
    // in a back-off (up to hundreds of milliseconds after a long idle time) is late every time.
    long long bestUs = -1;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Long enough for a sleeping worker to be deep in any back-off.
        std::this_thread::sleep_for(500ms);
        std::atomic<long long> startedAfterUs{-1};
        const auto posted = Clock::now();
        pool.post([&] {
            startedAfterUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - posted).count();
        });
        pool.waitIdle();
        ASSERT_GE(startedAfterUs.load(), 0);
        if (bestUs < 0 || startedAfterUs.load() < bestUs) bestUs = startedAfterUs.load();
        if (bestUs < 20'000) break;
    }
    EXPECT_LT(bestUs, 20'000);
}

TEST(WorkerPool, ExtraWorkersRetireWhenIdleAndTheFirstStays) {
    if (hardwareThreadCount() < 2) GTEST_SKIP() << "needs two processors";
    WorkerPool pool(2, "Retire", std::chrono::milliseconds(50));
    Gate gate;
    for (int i = 0; i < 3; ++i) pool.post([&] { gate.pass(); });
    ASSERT_TRUE(waitFor([&] { return pool.workerCount() == 2; }));
    gate.open();
    pool.waitIdle();
    EXPECT_TRUE(waitFor([&] { return pool.workerCount() == 1; }));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(pool.workerCount(), 1u);
    // A new post still finds a worker.
    std::atomic<bool> ran{false};
    pool.post([&] { ran = true; });
    pool.waitIdle();
    EXPECT_TRUE(ran.load());
}

TEST(WorkerPool, ManyThreadsMayPostAtOnce) {
    WorkerPool pool(4, "Crowd");
    std::atomic<int> ran{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 500; ++i) pool.post([&] { ++ran; });
        });
    }
    for (auto& p : posters) p.join();
    pool.waitIdle();
    EXPECT_EQ(ran.load(), 2000);
    EXPECT_LE(pool.workerCount(), pool.maxThreads());
}

TEST(WorkerPool, GlobalWorkerIsOneProcessWidePool) {
    WorkerPool& a = getGlobalWorker();
    WorkerPool& b = getGlobalWorker();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.name(), "GlobalWorker");
    EXPECT_EQ(a.maxThreads(), std::min(4u, hardwareThreadCount()));
    std::mutex mutex;
    std::string name;
    a.post([&] {
        std::lock_guard lock(mutex);
        name = currentName();
    });
    a.waitIdle();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(name, "GlobalWorker-1");
    }
    destroyGlobalWorker();
}

}  // namespace
