#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "co/co_test_support.h"
#include "util/co/coro.h"
#include "util/co/event_queue.h"
#include "util/co/task_runner.h"
#include "util/frame_limiter.h"
#include "util/lerp.h"
#include "util/tick_timer.h"

namespace {

using co_test::Clock;
using co_test::msSince;

// A clock the tests move by hand, and a sleeper that records instead of sleeping.
u64 g_nowUs = 0;
u64 fakeNow() { return g_nowUs; }
std::vector<u64> g_sleeps;
void fakeSleep(u64 us) {
    g_sleeps.push_back(us);
    g_nowUs += us;
}

class FakeClock : public ::testing::Test {
protected:
    void SetUp() override {
        g_nowUs = 1'000'000;
        g_sleeps.clear();
    }
    void advanceMs(u64 ms) { g_nowUs += ms * 1000; }
};

using FrameLimiterTest = FakeClock;
using TickTimerTest = FakeClock;

TEST_F(FrameLimiterTest, WaitSleepsOnlyTheRestOfTheFrame) {
    struct Case {
        u16 fps;
        u64 frameMs;
        std::vector<u64> sleeps;
    };
    const Case cases[] = {
        {0, 5, {}},          // no limit
        {60, 20, {}},        // frame already too long
        {50, 5, {15'000}},   // 20 ms period
        {60, 0, {16'666}},   // (1000 / 60) * 1000 in float, truncated
        {144, 2, {4'944}},
    };
    for (const Case& c : cases) {
        SetUp();
        FrameLimiter limiter(&fakeNow, &fakeSleep);
        limiter.begin(c.fps);
        advanceMs(c.frameMs);
        const u64 before = g_nowUs;
        limiter.wait();
        EXPECT_EQ(g_sleeps, c.sleeps) << c.fps << " fps, frame " << c.frameMs << " ms";
        if (c.fps != 0) {
            EXPECT_EQ(limiter.waitStartUs(), before);
        }
    }
}

class FrameLimiterQueue : public FakeClock {
protected:
    Shared<co::TaskRunner> runner = std::make_shared<co::TaskRunner>("program", std::make_shared<Waiter>());
    EventQueueImpl<> programQueue{runner->impl().wakeWaiter};
};

TEST_F(FrameLimiterQueue, NoLimitProcessesNothing) {
    FrameLimiter limiter(&fakeNow, &fakeSleep);
    limiter.begin(0);
    int ran = 0;
    programQueue.post([&] { ++ran; });
    limiter.waitQueue({&programQueue}, *runner);
    EXPECT_EQ(ran, 0);
}

// With the budget already spent, one pass still runs; each queue gives up to one job more than
// it held when the pass began, so work that keeps posting cannot hold the frame.
TEST_F(FrameLimiterQueue, SpentBudgetStillRunsOneBoundedPass) {
    FrameLimiter limiter(&fakeNow, &fakeSleep);
    limiter.begin(60);
    advanceMs(40);
    int ran = 0;
    std::function<void()> repost = [&] {
        ++ran;
        programQueue.post([&] { repost(); });
    };
    for (int i = 0; i < 3; ++i) programQueue.post([&] { repost(); });
    bool taskRan = false;
    runner->startTask([](bool* taskRan) -> co::Task<void> {
        *taskRan = true;
        co_return;
    }(&taskRan));
    limiter.waitQueue({&programQueue}, *runner);
    EXPECT_EQ(ran, 4);
    EXPECT_TRUE(taskRan);
    EXPECT_TRUE(g_sleeps.empty());
}

TEST_F(FrameLimiterQueue, WorkPostedFromAnotherThreadRunsDuringTheWait) {
    FrameLimiter limiter;  // the real clock: this waits on the runner's Waiter
    limiter.begin(2);      // a 500 ms frame
    std::atomic<long long> ranAfterPostMs{-1};
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto posted = Clock::now();
        programQueue.post([&ranAfterPostMs, posted] { ranAfterPostMs = msSince(posted); });
    });
    const auto start = Clock::now();
    limiter.waitQueue({&programQueue}, *runner);
    const auto elapsed = msSince(start);
    poster.join();
    EXPECT_GE(ranAfterPostMs.load(), 0);
    EXPECT_LT(ranAfterPostMs.load(), 250);
    EXPECT_GE(elapsed, 400);
    EXPECT_LT(elapsed, 5000);
}

bool tickSequence(TickTimer& timer, u32 maxBurst, std::vector<bool>& out) {
    bool any = false;
    for (;;) {
        bool tick = timer.update(maxBurst);
        out.push_back(tick);
        if (!tick) return any;
        any = true;
    }
}

TEST_F(TickTimerTest, OverdueTicksAreCaughtUpOnlyUpToTheMaximumBurst) {
    struct Case {
        u32 maxBurst;
        std::vector<bool> ticks;
        float progress;
    };
    // Rate 10 (100 ms period) updated after 350 ms.
    const Case cases[] = {
        {3, {true, true, true, false}, 0.5f},
        {10, {true, true, true, false}, 0.5f},
        {2, {true, true, false}, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        TickTimer timer(&fakeNow);
        timer.setRate(10);
        advanceMs(350);
        std::vector<bool> ticks;
        tickSequence(timer, c.maxBurst, ticks);
        EXPECT_EQ(ticks, c.ticks) << "max burst " << c.maxBurst;
        timer.updateProgress();
        EXPECT_FLOAT_EQ(timer.getProgress(), c.progress) << "max burst " << c.maxBurst;
        EXPECT_EQ(timer.getTickCount(), 3u);
    }
}

TEST_F(TickTimerTest, SpeedScalesTime) {
    TickTimer timer(&fakeNow);
    timer.setRate(10);
    timer.setSpeed(2.0f);
    EXPECT_FLOAT_EQ(timer.getSpeed(), 2.0f);
    advanceMs(49);
    EXPECT_FALSE(timer.update(3));
    advanceMs(1);
    EXPECT_TRUE(timer.update(3));
    EXPECT_FALSE(timer.update(3));
    advanceMs(50);
    EXPECT_TRUE(timer.update(3));
    EXPECT_EQ(timer.getTickCount(), 2u);
    EXPECT_EQ(timer.getElapsedMs(), 100u);
}

TEST_F(TickTimerTest, RestartForgetsThePauseButKeepsTheCounters) {
    TickTimer timer(&fakeNow);
    timer.setPeriod(100);
    advanceMs(100);
    EXPECT_TRUE(timer.update(3));
    advanceMs(60'000);  // paused for a minute
    timer.restart();
    advanceMs(30);
    EXPECT_FALSE(timer.update(3));
    EXPECT_NEAR(timer.getProgress(), 0.3f, 1e-6f);
    EXPECT_EQ(timer.getTickCount(), 1u);
    EXPECT_EQ(timer.getElapsedUs(), 130'000u);
    EXPECT_FLOAT_EQ(timer.getElapsedSeconds(), 0.13f);
}

TEST_F(TickTimerTest, ZeroPeriodTicksOnEveryUpdateUpToTheBurst) {
    TickTimer timer(&fakeNow);
    std::vector<bool> ticks;
    tickSequence(timer, 3, ticks);
    EXPECT_EQ(ticks, (std::vector<bool>{true, true, true, false}));
}

TEST(Lerp, BlendsExactlyAtTheEndsAndExtrapolatesOutside) {
    EXPECT_EQ(interpolate(0.5f, 2.0f, 4.0f), 3.0f);
    EXPECT_EQ(inverseLerp(3.0f, 2.0f, 4.0f), 0.5f);
    EXPECT_EQ(interpolate(2.0f, 2.0f, 4.0f), 6.0f);
    EXPECT_EQ(interpolate(-1.0f, 2.0f, 4.0f), 0.0f);
    EXPECT_FALSE(std::isfinite(inverseLerp(1.0f, 2.0f, 2.0f)));
    // Values where a + t * (b - a) would miss b.
    const GenericVec::Vec4<float> from{0.1f, 0.7f, 1e8f, -3.3f};
    const GenericVec::Vec4<float> to{0.3f, 0.2f, 1.0f, 1e-7f};
    EXPECT_EQ(lerpVec4(1.0f, from, to), to);
    EXPECT_EQ(lerpVec4(0.0f, from, to), from);
    EXPECT_EQ(lerpVec3(1.0f, GenericVec::Vec3<float>{0.1f, 1e8f, 3.0f}, GenericVec::Vec3<float>{0.7f, 1.0f, -2.0f}),
              (GenericVec::Vec3<float>{0.7f, 1.0f, -2.0f}));
    EXPECT_EQ(lerpVec2(0.5f, GenericVec::Vec2<float>{0.0f, 2.0f}, GenericVec::Vec2<float>{2.0f, 4.0f}),
              (GenericVec::Vec2<float>{1.0f, 3.0f}));
}

}  // namespace
