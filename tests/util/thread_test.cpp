#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "util/thread.h"
#include "util/ticks.h"

namespace {

using namespace std::chrono_literals;

// Polls until the condition holds or two seconds have passed.
template <class Condition>
bool eventually(Condition condition) {
    auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(Thread, RequestStopReturnsThePreviousValue) {
    Thread thread;
    std::atomic<bool> sawStop{false};
    thread.start([&](Thread& self) {
        while (!self.stopRequested()) std::this_thread::sleep_for(1ms);
        sawStop = true;
    });
    EXPECT_FALSE(thread.isFinished());
    EXPECT_FALSE(thread.requestStop());
    EXPECT_TRUE(thread.requestStop());
    thread.join();
    EXPECT_TRUE(sawStop);
    EXPECT_TRUE(thread.isFinished());
}

TEST(Thread, AReturnedJobLeavesBothFlagsSet) {
    Thread thread;
    thread.start([](Thread&) {});
    ASSERT_TRUE(eventually([&] { return thread.isFinished(); }));
    EXPECT_TRUE(thread.stopRequested());  // set before finished
    thread.join();
    thread.join();  // a second join is harmless

    // The same Thread can run another job; the flags start clear again.
    std::atomic<bool> release{false};
    thread.start([&](Thread&) {
        while (!release) std::this_thread::sleep_for(1ms);
    });
    EXPECT_FALSE(thread.isFinished());
    EXPECT_FALSE(thread.stopRequested());
    release = true;
    thread.join();
    EXPECT_TRUE(thread.isFinished());
}

TEST(Thread, AnExceptionLeavingTheJobFinishesTheThread) {
    Thread thread;
    ::testing::internal::CaptureStderr();
    thread.start([](Thread&) { throw std::runtime_error("decoder broke"); });
    bool finished = eventually([&] { return thread.isFinished(); });
    thread.join();
    std::string logged = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(thread.stopRequested());
    EXPECT_NE(logged.find("Thread job failed: decoder broke"), std::string::npos) << logged;

    Thread other;
    other.start([](Thread&) { throw 42; });
    ASSERT_TRUE(eventually([&] { return other.isFinished(); }));
}

TEST(Thread, DestroyingARunningThreadStopsAndJoinsIt) {
    std::atomic<bool> ended{false};
    {
        Thread thread;
        thread.start([&](Thread& self) {
            while (!self.stopRequested()) std::this_thread::sleep_for(1ms);
            ended = true;
        });
    }
    EXPECT_TRUE(ended);
}

TEST(ThreadGroup, EmptyGroupHasAllFinished) {
    ThreadGroup group;
    EXPECT_TRUE(group.allFinished());
    EXPECT_EQ(group.owner(), currentThreadId());
    group.joinAll();
    EXPECT_EQ(group.size(), 0u);
}

TEST(ThreadGroup, AddReusesTheSlotOfAFinishedThread) {
    ThreadGroup group;
    std::atomic<bool> releaseFirst{false};
    std::atomic<bool> releaseThird{false};
    Thread* first = group.add([&](Thread&) {
        while (!releaseFirst) std::this_thread::sleep_for(1ms);
    });
    Thread* second = group.add([&](Thread& self) {
        while (!self.stopRequested()) std::this_thread::sleep_for(1ms);
    });
    EXPECT_EQ(group.size(), 2u);
    EXPECT_FALSE(group.allFinished());

    releaseFirst = true;
    ASSERT_TRUE(eventually([&] { return first->isFinished(); }));
    Thread* third = group.add([&](Thread&) {
        while (!releaseThird) std::this_thread::sleep_for(1ms);
    });
    EXPECT_EQ(group.size(), 2u);  // took the finished one's slot
    EXPECT_NE(third, second);
    EXPECT_FALSE(second->isFinished());
    EXPECT_FALSE(third->isFinished());

    group.requestStopAll();
    EXPECT_TRUE(second->stopRequested());
    EXPECT_TRUE(third->stopRequested());
    ASSERT_TRUE(eventually([&] { return second->isFinished(); }));
    EXPECT_FALSE(group.allFinished());  // the third job ignores its stop flag
    releaseThird = true;
    ASSERT_TRUE(eventually([&] { return group.allFinished(); }));
    group.joinAll();
    EXPECT_EQ(group.size(), 0u);
}

TEST(ThreadGroup, JoinAllWaitsForAJobThatIgnoresStop) {
    ThreadGroup group;
    std::atomic<bool> done{false};
    group.add([&](Thread&) {
        std::this_thread::sleep_for(100ms);
        done = true;
    });
    group.add([](Thread& self) {
        while (!self.stopRequested()) std::this_thread::sleep_for(1ms);
    });
    u64 start = getTicksMs();
    group.joinAll();
    EXPECT_TRUE(done);
    EXPECT_GE(getTicksMs() - start, 50u);
    EXPECT_EQ(group.size(), 0u);
}

TEST(ThreadGroup, DestructorStopsEveryThreadBeforeJoining) {
    std::atomic<int> stopped{0};
    {
        ThreadGroup group;
        for (int i = 0; i < 3; ++i) {
            group.add([&](Thread& self) {
                while (!self.stopRequested()) std::this_thread::sleep_for(1ms);
                ++stopped;
            });
        }
    }
    EXPECT_EQ(stopped, 3);
}

}  // namespace
