#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include <boost/system/system_error.hpp>

#include "co_test_support.h"
#include "util/co/blocking_wait.h"
#include "util/co/coro.h"
#include "util/expected.h"

namespace {

using co_test::Clock;
using co_test::LogCapture;
using co_test::msSince;
using co_test::PolledRunner;

using namespace std::chrono_literals;

TEST(BlockingWait, ReturnsTheValueAsSoonAsTheTaskCompletes) {
    PolledRunner polled;
    const auto start = Clock::now();
    Optional<int> value = co::blockingWait<int>(polled.runner(), []() -> co::Task<int> {
        co_await co::delay(5);
        co_return 42;
    });
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 42);
    EXPECT_LT(msSince(start), 900);  // not held to the end of a slice
}

TEST(BlockingWait, ErrorResultArrivesAsAValue) {
    PolledRunner polled;
    Optional<AsyncResult<>> value = co::blockingWait<AsyncResult<>>(
        polled.runner(), []() -> co::Task<AsyncResult<>> { co_return AsyncResult<>::error("route failed"); });
    ASSERT_TRUE(value.has_value());
    EXPECT_FALSE(value->ok());
    EXPECT_EQ(value->errorText(), "route failed");
}

TEST(BlockingWait, FailedTaskReleasesTheCallerEmptyAtTheEndOfTheSlice) {
    PolledRunner polled;
    LogCapture capture;
    const auto start = Clock::now();
    Optional<int> value = co::blockingWait<int>(polled.runner(), []() -> co::Task<int> {
        co_await co::delay(10);
        throw std::runtime_error("no size");
    });
    const auto elapsed = msSince(start);
    EXPECT_FALSE(value.has_value());
    EXPECT_GE(elapsed, 900);
    EXPECT_LT(elapsed, 10'000);
    EXPECT_NE(capture.take().find("blocking_wait cancelled after 1000ms, not calling callback"), std::string::npos);
}

TEST(BlockingWait, TimeLimitCancelsTheTaskBeforeReturning) {
    PolledRunner polled;
    std::atomic<bool> cancelled{false};
    LogCapture capture;
    const auto start = Clock::now();
    Optional<int> value = co::blockingWait<int>(
        polled.runner(),
        [&cancelled]() -> co::Task<int> {
            try {
                co_await co::delay(1'000'000);
            } catch (const boost::system::system_error& e) {
                cancelled = e.code() == boost::asio::error::operation_aborted;
                throw;
            }
            co_return 1;
        },
        100ms);
    EXPECT_FALSE(value.has_value());
    // The caller returns only after the task has let go: nothing it borrowed is used later.
    EXPECT_TRUE(cancelled.load());
    EXPECT_LT(msSince(start), 10'000);
}

TEST(BlockingWait, UnpolledRunnerGivesUpAndTheTaskNeverStarts) {
    auto runner = std::make_shared<co::TaskRunner>("idle", std::make_shared<Waiter>());
    std::atomic<bool> producerCalled{false};
    Optional<int> value;
    long long elapsed = 0;
    std::thread caller([&] {
        LogCapture capture;
        const auto start = Clock::now();
        value = co::blockingWait<int>(
            *runner,
            [&producerCalled]() -> co::Task<int> {
                producerCalled = true;
                co_return 1;
            },
            50ms);
        elapsed = msSince(start);
    });
    caller.join();
    EXPECT_FALSE(value.has_value());
    EXPECT_LT(elapsed, 10'000);
    runner->poll();  // the runner wakes up late: the abandoned wait must not call its producer
    EXPECT_FALSE(producerCalled.load());
}

// A runner can drop a queued start (its queue is destroyed with it): the coroutine's frame then
// goes without ever running, and that alone must release the caller.
TEST(BlockingWait, FrameDestroyedBeforeItsFirstStepStillReleasesTheCaller) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    bool producerCalled = false;
    {
        co::Task<void> neverStarted = co::__blocking_wait_internal<int>(
            std::make_shared<Waiter>(), co::detail::BlockingWaitGuard(cancelled), std::make_shared<Optional<int>>(),
            [&producerCalled]() -> co::Task<int> {
                producerCalled = true;
                co_return 1;
            },
            co::detail::makeBlockingWaitControl());
        EXPECT_FALSE(cancelled->load());
    }
    EXPECT_TRUE(cancelled->load());
    EXPECT_FALSE(producerCalled);
}

TEST(BlockingWait, OnTheRunnersOwnThreadItRefusesInsteadOfDeadlocking) {
    auto runner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
    LogCapture capture;
    Optional<int> value = co::blockingWait<int>(*runner, []() -> co::Task<int> { co_return 1; });
    EXPECT_FALSE(value.has_value());
}

}  // namespace
