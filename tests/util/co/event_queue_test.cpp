#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "co_test_support.h"
#include "util/co/event_queue.h"
#include "util/co/waiter.h"
#include "util/co/watcher.h"

namespace {

using co_test::Clock;
using co_test::msSince;

// Counts how many copies of it were destroyed without being called.
struct DropCounter {
    std::atomic<int>* dropped;
    std::atomic<int>* ran;
    bool armed = true;
    DropCounter(std::atomic<int>* d, std::atomic<int>* r) : dropped(d), ran(r) {}
    DropCounter(DropCounter&& o) noexcept : dropped(o.dropped), ran(o.ran), armed(o.armed) { o.armed = false; }
    ~DropCounter() {
        if (armed) ++*dropped;
    }
    void operator()() {
        armed = false;
        ++*ran;
    }
};

TEST(EventQueue, SequenceNumbersCountUpAndJobsRunInPostingOrder) {
    EventQueueImpl<> queue;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(queue.post([&order, i] { order.push_back(i); }), static_cast<u64>(i));
    EXPECT_EQ(queue.size(), 5u);
    EXPECT_EQ(queue.process(~0u), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.process(~0u), 0u);
    EXPECT_TRUE(queue.isIdle());
}

TEST(EventQueue, ProcessTakesAtMostOneJobMoreThanItsLimit) {
    struct Case {
        int queued;
        u32 max;
        u32 taken;
    };
    const Case cases[] = {{3, 1, 2}, {3, 0, 1}, {3, 2, 3}, {3, ~0u, 3}, {0, ~0u, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        EventQueueImpl<> queue;
        int ran = 0;
        for (int i = 0; i < c.queued; ++i) queue.post([&ran] { ++ran; });
        EXPECT_EQ(queue.process(c.max), c.taken) << c.queued << " queued, max " << c.max;
        EXPECT_EQ(ran, static_cast<int>(c.taken));
        EXPECT_EQ(queue.size(), static_cast<std::size_t>(c.queued) - c.taken);
    }
}

TEST(EventQueue, JobsPostedDuringProcessingWaitBeyondTheExtraOne) {
    EventQueueImpl<> queue;
    std::vector<int> order;
    // Each job posts a follow-up; the pass reads 2 queued, so it takes 3 and leaves the rest.
    for (int i = 0; i < 2; ++i) {
        queue.post([&queue, &order, i] {
            order.push_back(i);
            queue.post([&order, i] { order.push_back(10 + i); });
        });
    }
    EXPECT_EQ(queue.process(~0u), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 10}));
    EXPECT_EQ(queue.process(~0u), 1u);
    EXPECT_EQ(order.back(), 11);
}

TEST(EventQueue, JobsOfCancelledOrDeadScopesAreDroppedButCounted) {
    EventQueueImpl<> queue;
    std::atomic<int> dropped{0}, ran{0};
    WatcherMaster live;
    WatcherMaster cancelled;
    auto dead = std::make_unique<WatcherMaster>();
    queue.post(live, DropCounter(&dropped, &ran));
    queue.post(cancelled, DropCounter(&dropped, &ran));
    queue.post(dead->makeWatcher(), DropCounter(&dropped, &ran));
    queue.post(DropCounter(&dropped, &ran));
    cancelled.cancelAll();
    dead.reset();
    EXPECT_EQ(queue.process(~0u), 4u);
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(dropped.load(), 2);
}

TEST(EventQueue, ThrowingJobLeavesAfterItsDestructionAndTheRestStayQueued) {
    EventQueueImpl<> queue;
    std::atomic<int> dropped{0}, ran{0};
    queue.post([guard = DropCounter(&dropped, &ran)] { throw std::runtime_error("job failed"); });
    queue.post(DropCounter(&dropped, &ran));
    EXPECT_THROW(queue.process(~0u), std::runtime_error);
    EXPECT_EQ(dropped.load(), 1);  // the thrower's captures went with it
    EXPECT_EQ(queue.runningCount(), 0u);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.process(~0u), 1u);
    EXPECT_EQ(ran.load(), 1);
}

TEST(EventQueue, RemoveTakesOutOnlyTheMatchingQueuedJob) {
    EventQueueImpl<> queue;
    std::vector<int> order;
    queue.post([&] { order.push_back(0); });
    u64 second = queue.post([&] { order.push_back(1); });
    queue.post([&] { order.push_back(2); });
    EXPECT_TRUE(queue.remove(second));
    EXPECT_FALSE(queue.remove(second));
    EXPECT_FALSE(queue.remove(99));
    queue.process(~0u);
    EXPECT_EQ(order, (std::vector<int>{0, 2}));
}

TEST(EventQueue, DestroyingTheQueueDropsPendingJobsAndCancelsItsScope) {
    std::atomic<int> dropped{0}, ran{0};
    Shared<Watcher> queueScoped;
    {
        EventQueueImpl<> queue;
        queueScoped = queue.queueWatcher().makeWatcher();
        for (int i = 0; i < 3; ++i) queue.post(DropCounter(&dropped, &ran));
        EXPECT_TRUE(queueScoped->isValid());
    }
    EXPECT_EQ(dropped.load(), 3);
    EXPECT_EQ(ran.load(), 0);
    EXPECT_FALSE(queueScoped->isValid());
}

TEST(EventQueue, SharedWaiterIsNotifiedByEveryPost) {
    auto waiter = std::make_shared<Waiter>();
    EventQueueImpl<> queue(waiter);
    EXPECT_EQ(queue.waiter(), waiter);
    std::unique_lock lock = waiter->lock();
    std::thread poster([&] { queue.post([] {}); });
    EXPECT_TRUE(waiter->waitFor(lock, 10'000'000));
    lock.unlock();
    poster.join();
}

// Several producers post at once; the consumer must see each producer's jobs in order, and jobs
// bound to a scope that the consumer cancels midway must not run after that.
TEST(EventQueue, CrossThreadPostsKeepEachThreadsOrderAndDropCancelledJobs) {
    constexpr int kThreads = 4;
    constexpr int kJobs = 2000;
    EventQueueImpl<> queue;
    WatcherMaster doomed;
    std::vector<Shared<Watcher>> watchers;
    for (int t = 0; t < kThreads; ++t) watchers.push_back(doomed.makeWatcher());
    std::vector<std::vector<int>> seen(kThreads);
    bool cancelled = false;
    int ranAfterCancel = 0;
    int ranBeforeCancel = 0;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kJobs; ++i) {
                queue.post([&seen, t, i] { seen[t].push_back(i); });
                queue.post(watchers[t], [&] { ++(cancelled ? ranAfterCancel : ranBeforeCancel); });
            }
        });
    }
    const auto start = Clock::now();
    std::size_t total = 0;
    while (total < static_cast<std::size_t>(kThreads * kJobs) && msSince(start) < 60'000) {
        queue.process(~0u);
        total = 0;
        for (auto& s : seen) total += s.size();
        if (!cancelled && total >= static_cast<std::size_t>(kJobs)) {
            doomed.cancelAll();
            cancelled = true;
        }
    }
    for (auto& p : producers) p.join();
    queue.process(~0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kJobs));
        for (int i = 0; i < kJobs; ++i) ASSERT_EQ(seen[t][i], i) << "producer " << t;
    }
    EXPECT_TRUE(cancelled);
    EXPECT_GT(ranBeforeCancel, 0);
    EXPECT_EQ(ranAfterCancel, 0);
}

TEST(Waiter, WaitForSeesAnEarlierNotifyAndTimesOutWithoutOne) {
    Waiter waiter;
    {
        std::unique_lock lock = waiter.lock();
        EXPECT_FALSE(waiter.waitFor(lock, 0));
        EXPECT_FALSE(waiter.waitFor(lock, 2000));
        EXPECT_TRUE(lock.owns_lock());
    }
    waiter.notify();
    {
        // lock() clears the flag: a Waiter is reused by locking it again.
        std::unique_lock lock = waiter.lock();
        EXPECT_FALSE(waiter.isDone());
    }
    std::unique_lock lock = waiter.lock();
    std::thread notifier([&] { waiter.notify(); });
    const auto start = Clock::now();
    EXPECT_TRUE(waiter.waitFor(lock, 30'000'000));
    EXPECT_LT(msSince(start), 10'000);
    // The flag stays set until the next lock(): a second wait returns at once.
    EXPECT_TRUE(waiter.waitFor(lock, 30'000'000));
    lock.unlock();
    notifier.join();
}

// Wake-ups that find the flag cleared again (another thread locked the waiter after a notify)
// must not push the deadline back.
TEST(Waiter, WakeupsWithoutTheFlagKeepTheOriginalDeadline) {
    auto waiter = std::make_shared<Waiter>();
    std::atomic<bool> stop{false};
    std::unique_lock lock = waiter->lock();
    std::thread disturber([&] {
        while (!stop.load()) {
            waiter->notify();
            { std::unique_lock l = waiter->lock(); }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto start = Clock::now();
    for (int i = 0; i < 3; ++i) waiter->waitFor(lock, 100'000);
    const auto elapsed = msSince(start);
    lock.unlock();
    stop.store(true);
    disturber.join();
    EXPECT_LT(elapsed, 3 * 100 + 2000);
}

TEST(Waiter, MovedFromWaiterRefusesToNotify) {
    Waiter a;
    Waiter b(std::move(a));
    EXPECT_THROW(a.notify(), std::system_error);
    b.notify();
    EXPECT_TRUE(b.isDone());
}

}  // namespace
