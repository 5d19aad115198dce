#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/system/system_error.hpp>

#include "co_test_support.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"

namespace {

using co_test::Clock;
using co_test::msSince;
using co_test::pollUntil;

bool isAborted(const boost::system::system_error& e) { return e.code() == boost::asio::error::operation_aborted; }

class Co : public ::testing::Test {
protected:
    Shared<co::TaskRunner> runner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
    WatcherMaster scope;

    void spawn(co::Task<void> task) { co::TaskRunner::spawn(runner, scope, std::move(task)); }
    bool pollUntilDone(const bool& flag) {
        return pollUntil(*runner, [&] { return flag; });
    }
};

TEST_F(Co, DelayOfZeroResumesFromALaterHandler) {
    bool before = false, after = false;
    spawn([](bool* before, bool* after) -> co::Task<void> {
        *before = true;
        co_await co::delay(0);
        *after = true;
    }(&before, &after));
    while (!before) ASSERT_TRUE(runner->pollOne());
    EXPECT_FALSE(after);
    ASSERT_TRUE(pollUntilDone(after));
}

TEST_F(Co, DelayCancelledMidwayEndsEarlyWithOperationAborted) {
    bool done = false;
    bool aborted = false;
    spawn([](bool* done, bool* aborted) -> co::Task<void> {
        try {
            co_await co::delay(1000);
        } catch (const boost::system::system_error& e) {
            *aborted = isAborted(e);
        }
        *done = true;
    }(&done, &aborted));
    const auto start = Clock::now();
    runner->poll();
    pollUntil(*runner, [&] { return msSince(start) >= 10; });
    scope.cancelAll();
    ASSERT_TRUE(pollUntilDone(done));
    EXPECT_TRUE(aborted);
    EXPECT_LT(msSince(start), 900);
}

// Once the task's scope has been cancelled, every further await raises before suspending.
TEST_F(Co, AwaitsInACancelledTaskRaiseAtOnce) {
    std::vector<std::string> outcomes;
    bool done = false;
    spawn([](WatcherMaster& scope, std::vector<std::string>& outcomes, bool* done) -> co::Task<void> {
        scope.cancelAll();  // inside a poll: the cancellation reaches the task at once
        const auto start = Clock::now();
        try {
            co_await co::yield();
            outcomes.push_back("yield passed");
        } catch (const boost::system::system_error& e) {
            outcomes.push_back(isAborted(e) ? "yield aborted" : "yield other");
        }
        try {
            co_await co::delay(1000);
            outcomes.push_back("delay passed");
        } catch (const boost::system::system_error& e) {
            outcomes.push_back(isAborted(e) && msSince(start) < 500 ? "delay aborted at once" : "delay late");
        }
        *done = true;
    }(scope, outcomes, &done));
    runner->poll();
    EXPECT_TRUE(done);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"yield aborted", "delay aborted at once"}));
}

TEST_F(Co, YieldContinuesInTheSameCallWithoutRunningQueuedHandlers) {
    bool queuedRan = false;
    bool sawQueued = true;
    bool done = false;
    spawn([](co::TaskRunner& r, bool* queuedRan, bool* sawQueued, bool* done) -> co::Task<void> {
        boost::asio::post(r.ioContext(), [queuedRan] { *queuedRan = true; });
        co_await co::yield();
        *sawQueued = *queuedRan;
        *done = true;
    }(*runner, &queuedRan, &sawQueued, &done));
    runner->pollOne();
    EXPECT_TRUE(done);
    EXPECT_FALSE(sawQueued);
    runner->poll();
    EXPECT_TRUE(queuedRan);
}

co::Task<void> child(std::vector<std::string>& log, std::string name, int failAfterMs) {
    log.push_back(name + " started");
    try {
        if (failAfterMs >= 0) {
            co_await co::delay(static_cast<u32>(failAfterMs));
            log.push_back(name + " fails");
            throw std::runtime_error(name + " failed");
        }
        co_await co::delay(1'000'000);
    } catch (const boost::system::system_error& e) {
        log.push_back(name + (isAborted(e) ? " cancelled" : " other error"));
        throw;
    }
}

TEST_F(Co, JoinOfNothingCompletesAtOnce) {
    bool done = false;
    spawn([](bool* done) -> co::Task<void> {
        co_await co::task_join({});
        *done = true;
    }(&done));
    runner->poll();
    EXPECT_TRUE(done);
}

TEST_F(Co, JoinStartsInOrderCancelsTheOthersOnAFailureAndRaisesItLast) {
    std::vector<std::string> log;
    bool done = false;
    spawn([](std::vector<std::string>& log, bool* done) -> co::Task<void> {
        std::vector<co::Task<void>> tasks;
        tasks.push_back(child(log, "a", -1));
        tasks.push_back(child(log, "b", 0));
        tasks.push_back(child(log, "c", -1));
        try {
            co_await co::task_join(std::move(tasks));
            log.push_back("join passed");
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("join raised: ") + e.what());
        }
        *done = true;
    }(log, &done));
    ASSERT_TRUE(pollUntilDone(done));
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"a started", "b started", "c started", "b fails"}));
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end() - 1),
              (std::vector<std::string>{"a cancelled", "c cancelled"}));
    EXPECT_EQ(log.back(), "join raised: b failed");
}

TEST_F(Co, CancellingAJoinCancelsEveryChildStillRunning) {
    std::vector<std::string> log;
    bool done = false;
    bool joinAborted = false;
    spawn([](std::vector<std::string>& log, bool* done, bool* joinAborted) -> co::Task<void> {
        std::vector<co::Task<void>> tasks;
        tasks.push_back(child(log, "a", -1));
        tasks.push_back(child(log, "b", -1));
        try {
            co_await co::task_join(std::move(tasks));
        } catch (const boost::system::system_error& e) {
            *joinAborted = isAborted(e);
        }
        *done = true;
    }(log, &done, &joinAborted));
    runner->poll();
    scope.cancelAll();
    ASSERT_TRUE(pollUntilDone(done));
    EXPECT_TRUE(joinAborted);
    EXPECT_EQ(log, (std::vector<std::string>{"a started", "b started", "a cancelled", "b cancelled"}));
    EXPECT_TRUE(runner->impl().failureTexts.empty());
}

TEST_F(Co, AwaitCallbackResumesOnALaterPassWithTheAnswer) {
    ResultFunction<int> answer;
    std::vector<std::string> log;
    spawn([](co::TaskRunner& r, ResultFunction<int>& answer, std::vector<std::string>& log) -> co::Task<void> {
        int value = co_await co::await_callback<int>(r, [&](ResultFunction<int> done) { answer = std::move(done); });
        log.push_back("got " + std::to_string(value));
    }(*runner, answer, log));
    runner->poll();
    ASSERT_TRUE(answer);
    // Delivered from a queued job, as event-queue callbacks are.
    runner->impl().eventQueue.post([&] {
        answer(7);
        answer(8);  // only the first answer counts
        log.push_back("callback returned");
    });
    runner->poll();
    EXPECT_EQ(log, (std::vector<std::string>{"callback returned", "got 7"}));
}

TEST_F(Co, AwaitCallbackAnsweredInsideTheProducerStillYields) {
    int value = 0;
    spawn([](co::TaskRunner& r, int* value) -> co::Task<void> {
        *value = co_await co::await_callback<int>(r, [](ResultFunction<int> done) { done(5); });
    }(*runner, &value));
    runner->poll();
    EXPECT_EQ(value, 5);
}

TEST_F(Co, CancelledAwaitCallbackEndsQuietlyAndALateAnswerIsIgnored) {
    ResultFunction<std::string> answer;
    bool aborted = false;
    bool done = false;
    spawn([](co::TaskRunner& r, ResultFunction<std::string>& answer, bool* aborted, bool* done) -> co::Task<void> {
        try {
            co_await co::await_callback<std::string>(r, [&](ResultFunction<std::string> cb) { answer = std::move(cb); });
        } catch (const boost::system::system_error& e) {
            *aborted = isAborted(e);
        }
        *done = true;
    }(*runner, answer, &aborted, &done));
    runner->poll();
    scope.cancelAll();
    ASSERT_TRUE(pollUntilDone(done));
    EXPECT_TRUE(aborted);
    answer("too late");  // its coroutine is gone: nothing happens
    runner->poll();
}

}  // namespace
