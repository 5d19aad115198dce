#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/system/system_error.hpp>

#include "co_test_support.h"
#include "util/co/coro.h"
#include "util/co/task_cancel_signal.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"

namespace {

using co_test::LogCapture;
using co_test::pollUntil;
using co_test::ThrowingChecks;

Shared<co::TaskRunner> makeRunner(const char* name = "main") {
    return std::make_shared<co::TaskRunner>(name, std::make_shared<Waiter>());
}

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameEnd {
    bool* ended;
    ~FrameEnd() { *ended = true; }
};

co::Task<void> appendThenWait(std::vector<std::string>& log, std::string name) {
    log.push_back(name + " start");
    co_await co::delay(0);
    log.push_back(name + " end");
}

TEST(TaskRunner, IdleRunnerPollsFalse) {
    auto runner = makeRunner();
    EXPECT_FALSE(runner->pollOne());
    EXPECT_FALSE(runner->poll());
}

TEST(TaskRunner, StartFromAnotherThreadBeginsAtTheNextPollAndWakesTheOwner) {
    auto runner = makeRunner();
    std::vector<std::string> log;
    std::thread other([&] { runner->startTask(appendThenWait(log, "t")); });
    other.join();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(runner->impl().wakeWaiter->isDone());
    runner->pollOne();
    EXPECT_EQ(log, (std::vector<std::string>{"t start"}));
    runner->poll();
    EXPECT_EQ(log, (std::vector<std::string>{"t start", "t end"}));
}

TEST(TaskRunner, StartOutsideAPollWaitsButInsideATaskRunsToTheFirstSuspension) {
    auto runner = makeRunner();
    std::vector<std::string> log;
    auto outer = [](co::TaskRunner& r, std::vector<std::string>& log) -> co::Task<void> {
        log.push_back("outer");
        r.startTask(appendThenWait(log, "inner"));
        log.push_back("outer after start");
        co_return;
    };
    runner->startTask(outer(*runner, log));
    EXPECT_TRUE(log.empty());
    runner->poll();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner start", "outer after start", "inner end"}));
}

TEST(TaskRunner, FailuresSurfaceOneTextPerPollOldestFirst) {
    auto runner = makeRunner();
    auto fail = [](int kind) -> co::Task<void> {
        co_await co::yield();
        switch (kind) {
            case 0: throw std::runtime_error("disk full");
            case 1: throw boost::system::system_error(make_error_code(boost::system::errc::connection_refused));
            case 2: throw std::runtime_error("");
            case 3: throw 42;
            default: throw boost::system::system_error(boost::asio::error::operation_aborted);
        }
    };
    for (int kind = 0; kind <= 4; ++kind) runner->startTask(fail(kind));
    std::vector<std::string> texts;
    for (int i = 0; i < 100; ++i) {
        try {
            if (!runner->pollOne() && runner->impl().failureTexts.empty()) break;
        } catch (const std::runtime_error& e) {
            texts.push_back(e.what());
        }
    }
    const std::string refused = make_error_code(boost::system::errc::connection_refused).message();
    EXPECT_EQ(texts, (std::vector<std::string>{"disk full", refused, "Unknown exception", "Unknown exception"}));
    EXPECT_FALSE(runner->pollOne());
}

TEST(TaskRunner, ThrowingJobLeavesThePollAndTheRestRunNextTime) {
    auto runner = makeRunner();
    int ran = 0;
    runner->impl().eventQueue.post([] { throw std::runtime_error("job"); });
    runner->impl().eventQueue.post([&] { ++ran; });
    EXPECT_THROW(runner->pollOne(), std::runtime_error);
    EXPECT_EQ(ran, 0);
    runner->pollOne();
    EXPECT_EQ(ran, 1);
}

TEST(TaskRunner, DestructionDropsPendingWorkWithoutThrowing) {
    bool ended = false;
    {
        auto runner = makeRunner();
        auto waitForever = [](bool* ended) -> co::Task<void> {
            FrameEnd end{ended};
            co_await co::delay(1'000'000);
        };
        runner->startTask(waitForever(&ended));
        runner->startTask([]() -> co::Task<void> {
            co_await co::yield();
            throw std::runtime_error("late failure");
        }());
        LogCapture capture;
        runner.reset();
        EXPECT_NE(capture.take().find("late failure"), std::string::npos);
    }
    EXPECT_TRUE(ended);
}

TEST(TaskRunner, OwnerOnlyOperationsFailVerificationOnAnotherThread) {
    ThrowingChecks checks;
    auto runner = makeRunner();
    WatcherMaster scope;
    std::string error;
    std::thread other([&] {
        LogCapture capture;
        try {
            co::TaskRunner::spawn(runner, scope, co::yield());
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    });
    other.join();
    EXPECT_NE(error.find("assert_same_thread: called from wrong thread"), std::string::npos);
    // The failed spawn left a registered record without a handler; the next spawn prunes it.
    EXPECT_EQ(scope.signalCount(), 1u);
    co::TaskRunner::spawn(runner, scope, co::delay(1'000'000));
    EXPECT_EQ(scope.signalCount(), 1u);
}

class TaskRunnerScope : public ::testing::Test {
protected:
    Shared<co::TaskRunner> runner = makeRunner();
};

TEST_F(TaskRunnerScope, TaskCancelledBeforeItsFirstPollNeverRuns) {
    WatcherMaster scope;
    bool ran = false;
    auto task = [](bool* ran) -> co::Task<void> {
        *ran = true;
        co_return;
    };
    co::TaskRunner::spawn(runner, scope, task(&ran));
    LogCapture capture;
    scope.cancelAll();
    const std::string log = capture.take();
    EXPECT_NE(log.find("WatcherMaster: cancelled 1 out of 1 signals"), std::string::npos) << log;
    EXPECT_EQ(runner->impl().cancelledSignals.size(), 1u);
    runner->poll();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(runner->impl().cancelledSignals.empty());
    EXPECT_TRUE(runner->impl().failureTexts.empty());
}

// The cancellation reaches the queued task at once here (it comes from inside a poll), before
// the task's first step; the task must neither run nor let the cancellation out of the poll.
TEST_F(TaskRunnerScope, TaskCancelledInsideAPollBeforeItsFirstStepNeverRuns) {
    WatcherMaster scope;
    bool ran = false;
    // Queued on the loop ahead of the task's first step.
    boost::asio::post(runner->ioContext(), [&scope] { scope.cancelAll(); });
    co::TaskRunner::spawn(runner, scope, [](bool* ran) -> co::Task<void> {
        *ran = true;
        co_return;
    }(&ran));
    EXPECT_NO_THROW(runner->poll());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(runner->impl().cancelledSignals.empty());
}

TEST_F(TaskRunnerScope, DestroyingTheScopeEndsAWaitingTaskQuietly) {
    auto scope = std::make_unique<WatcherMaster>();
    bool ended = false;
    bool sawAbort = false;
    auto task = [](bool* ended, bool* sawAbort) -> co::Task<void> {
        FrameEnd end{ended};
        try {
            co_await co::delay(1'000'000);
        } catch (const boost::system::system_error& e) {
            *sawAbort = e.code() == boost::asio::error::operation_aborted;
            throw;
        }
    };
    co::TaskRunner::spawn(runner, *scope, task(&ended, &sawAbort));
    runner->poll();
    EXPECT_FALSE(ended);
    scope.reset();
    ASSERT_EQ(runner->impl().cancelledSignals.size(), 1u);
    ASSERT_TRUE(pollUntil(*runner, [&] { return ended; }));
    EXPECT_TRUE(sawAbort);
    runner->poll();
    EXPECT_TRUE(runner->impl().cancelledSignals.empty());
    EXPECT_NO_THROW(runner->poll());
}

TEST_F(TaskRunnerScope, LogCountsListedRecordsHandedToLiveRunners) {
    WatcherMaster scope;
    auto doomedRunner = makeRunner("workspace");
    co::TaskRunner::spawn(runner, scope, co::delay(1'000'000));
    co::TaskRunner::spawn(doomedRunner, scope, co::delay(1'000'000));
    co::TaskRunner::spawn(runner, scope, co::delay(1'000'000));
    runner->poll();
    doomedRunner.reset();
    LogCapture capture;
    scope.cancelAll();
    EXPECT_NE(capture.take().find("WatcherMaster: cancelled 2 out of 3 signals"), std::string::npos);
    EXPECT_EQ(scope.signalCount(), 0u);
    EXPECT_TRUE(pollUntil(*runner, [&] { return runner->impl().cancelledSignals.empty(); }));
}

TEST_F(TaskRunnerScope, FinishedTasksStayListedUntilPrunedAndEmitNothing) {
    WatcherMaster scope;
    co::TaskRunner::spawn(runner, scope, co::yield());
    runner->poll();
    EXPECT_EQ(scope.signalCount(), 1u);
    LogCapture capture;
    scope.cancelAll();
    EXPECT_NE(capture.take().find("WatcherMaster: cancelled 1 out of 1 signals"), std::string::npos);
    runner->poll();
    EXPECT_TRUE(runner->impl().cancelledSignals.empty());

    // A scope that never started anything logs nothing.
    WatcherMaster unused;
    LogCapture quiet;
    unused.cancelAll();
    EXPECT_EQ(quiet.take().find("WatcherMaster"), std::string::npos);
}

TEST_F(TaskRunnerScope, ScopeStaysUsableAfterCancelAll) {
    WatcherMaster scope;
    co::TaskRunner::spawn(runner, scope, co::delay(1'000'000));
    scope.cancelAll();
    Shared<Watcher> later = scope.makeWatcher();
    EXPECT_TRUE(later->isValid());
    bool ran = false;
    co::TaskRunner::spawn(runner, scope, [](bool* ran) -> co::Task<void> {
        *ran = true;
        co_return;
    }(&ran));
    runner->poll();
    EXPECT_TRUE(ran);
}

// A scope destroyed on a worker thread cannot hand its tasks to their runner; its destructor
// must not throw (which would end the process) and the task must still end.
TEST_F(TaskRunnerScope, ScopeDestroyedOnAnotherThreadDoesNotThrow) {
    ThrowingChecks checks;
    auto scope = std::make_unique<WatcherMaster>();
    bool ended = false;
    auto task = [](bool* ended) -> co::Task<void> {
        FrameEnd end{ended};
        co_await co::delay(1'000'000);
    };
    co::TaskRunner::spawn(runner, *scope, task(&ended));
    runner->poll();
    std::thread other([&] {
        LogCapture capture;
        scope.reset();
        EXPECT_NE(capture.take().find("assert_same_thread: called from wrong thread"), std::string::npos);
    });
    other.join();
    EXPECT_TRUE(pollUntil(*runner, [&] { return ended; }));
}

}  // namespace
