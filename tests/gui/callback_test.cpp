#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "gui/callback_slot.h"
#include "gui/root.h"
#include "gui_test_support.h"
#include "util/co/event_queue.h"
#include "util/co/waiter.h"

namespace {

using gui::CallbackQueue;
using gui_test::RootFixture;
using gui_test::TestWidget;

TEST(CallbackQueue, RunTakesOnlyWhatWasQueuedWhenItStarted) {
    CallbackQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(4); });
    });
    queue.post([&] { ran.push_back(2); });
    queue.post([&] { ran.push_back(3); });
    EXPECT_EQ(gui::runQueue(queue), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(gui::runQueue(queue), 1u);
    EXPECT_EQ(ran.back(), 4);
    EXPECT_EQ(gui::runQueue(queue), 0u);
}

TEST(CallbackQueue, LimitsAndCancelledEntries) {
    CallbackQueue queue;
    int ran = 0;
    auto master = std::make_unique<WatcherMaster>();
    queue.post(master->makeWatcher(), [&] { ++ran; });
    queue.post([&] { ++ran; });
    queue.post([&] { ++ran; });
    EXPECT_EQ(gui::runQueue(queue, 0), 0u);
    EXPECT_EQ(queue.size(), 3u);
    master.reset();
    EXPECT_EQ(gui::runQueue(queue, 2), 2u);  // the cancelled one is taken out without running
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(gui::runQueue(queue, 5), 1u);
    EXPECT_EQ(ran, 2);
}

TEST(CallbackQueue, AThrowingCallLeavesTheRestQueued) {
    CallbackQueue queue;
    int ran = 0;
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ++ran; });
    EXPECT_THROW(gui::runQueue(queue), std::runtime_error);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(gui::runQueue(queue), 1u);
    EXPECT_EQ(ran, 1);
}

TEST(CallbackQueue, PostsFromWorkerThreadsKeepEachThreadsOrder) {
    auto waiter = std::make_shared<Waiter>();
    CallbackQueue queue(waiter);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < kPerThread; ++i) queue.post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // The GUI thread runs the queue while the workers post.
    int runs = 0;
    while (runs < 100000) {
        gui::runQueue(queue);
        ++runs;
        std::size_t total = 0;
        for (const auto& s : seen) total += s.size();
        if (total == kThreads * kPerThread) break;
        std::this_thread::yield();
    }
    for (auto& thread : threads) thread.join();
    gui::runQueue(queue);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
    EXPECT_TRUE(waiter->isDone());  // every post notified the loop's waiter
}

class CallbackSlotTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        widget = add(*root);
    }
    void processWindowQueue() { mainWindow().processRemovals(); }
    Shared<TestWidget> widget;
};

TEST_F(CallbackSlotTest, PostedCallsRunAfterwardsWhileTheOwnerLives) {
    gui::CallbackSlot<void(int)> slot;
    WatcherMaster owner;
    std::vector<int> got;
    slot.set(owner, [&](int button) { got.push_back(button); });
    EXPECT_TRUE(slot.post(*widget, 3));
    EXPECT_TRUE(got.empty());  // deferred
    processWindowQueue();
    EXPECT_EQ(got, (std::vector<int>{3}));
}

TEST_F(CallbackSlotTest, DeadOwnerRunsNothingButTheSlotKeepsTheCallable) {
    gui::CallbackSlot<void()> slot;
    auto owner = std::make_unique<WatcherMaster>();
    int calls = 0;
    slot.set(*owner, [&] { ++calls; });
    owner.reset();
    EXPECT_FALSE(slot.isLive());
    EXPECT_FALSE(slot.post(*widget));
    EXPECT_TRUE(slot.callable && *slot.callable);
    EXPECT_EQ(mainWindow().eventQueue()->size(), 0u);  // nothing allocated or posted
}

TEST_F(CallbackSlotTest, OwnerDyingBeforeTheQueueRunsCancelsThePostedCall) {
    gui::CallbackSlot<void()> slot;
    auto owner = std::make_unique<WatcherMaster>();
    int calls = 0;
    slot.set(*owner, [&] { ++calls; });
    slot.post(*widget);
    owner.reset();
    processWindowQueue();
    EXPECT_EQ(calls, 0);
}

TEST_F(CallbackSlotTest, ReplacingAfterPostingRunsTheOldCallableOnce) {
    gui::CallbackSlot<void()> slot;
    WatcherMaster owner;
    std::vector<std::string> got;
    slot.set(owner, [&] { got.push_back("old"); });
    slot.post(*widget);
    slot.set(owner, [&] { got.push_back("new"); });
    processWindowQueue();
    slot.post(*widget);
    processWindowQueue();
    EXPECT_EQ(got, (std::vector<std::string>{"old", "new"}));
}

TEST_F(CallbackSlotTest, PostedCallOutlivesTheWidget) {
    gui::CallbackSlot<void()> slot;
    WatcherMaster owner;
    int calls = 0;
    slot.set(owner, [&] { ++calls; });
    slot.post(*widget);
    widget->removeFromParent();
    widget.reset();
    processWindowQueue();
    EXPECT_EQ(calls, 1);
}

TEST_F(CallbackSlotTest, ListsSkipDeadEntries) {
    gui::CallbackList<void()> list;
    auto dying = std::make_unique<WatcherMaster>();
    WatcherMaster living;
    int dead = 0, live = 0;
    list.add(*dying, [&] { ++dead; });
    list.add(living, [&] { ++live; });
    dying.reset();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(list.post(*widget));
        processWindowQueue();
    }
    EXPECT_EQ(dead, 0);
    EXPECT_EQ(live, 2);
    EXPECT_EQ(list.slots.size(), 2u);
}

TEST_F(CallbackSlotTest, EmptyCallablesAndImmediateCalls) {
    gui::CallbackSlot<bool(int)> hitTest;
    WatcherMaster owner;
    EXPECT_FALSE(hitTest.callNow(1).has_value());
    hitTest.set(owner, nullptr);
    EXPECT_FALSE(hitTest.isLive());
    hitTest.set(owner, [](int x) { return x > 5; });
    EXPECT_EQ(hitTest.callNow(7), std::optional<bool>(true));

    gui::CallbackSlot<void()> detachedSlot;
    int calls = 0;
    detachedSlot.set(owner, [&] { ++calls; });
    auto detached = std::make_shared<TestWidget>(nullptr);
    EXPECT_FALSE(detachedSlot.post(*detached));  // no window, no queue: dropped
    EXPECT_TRUE(detachedSlot.callNow());
    EXPECT_EQ(calls, 1);
}

}  // namespace
