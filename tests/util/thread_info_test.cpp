#include <gtest/gtest.h>

#include <sched.h>

#include <chrono>
#include <thread>

#include "util/log.h"
#include "util/thread_info.h"
#include "util/timestamp.h"

namespace {

TEST(ThreadInfo, LongNamesAreKeptWholeButCutForTheSystem) {
    std::thread t([] {
        EXPECT_EQ(setThreadName("ABCDEFGHIJKLMNOPQRST"), 0);
        EXPECT_EQ(currentThreadName().value(), "ABCDEFGHIJKLMNOPQRST");
        EXPECT_EQ(osThreadName(currentThreadId()).value(), "ABCDEFGHIJKLMNO");
    });
    t.join();
}

TEST(ThreadInfo, HardwareThreadCountFollowsTheAffinityMask) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    if (CPU_COUNT(&original) < 2) GTEST_SKIP() << "needs two processors";
    std::thread t([&] {
        cpu_set_t two;
        CPU_ZERO(&two);
        int added = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && added < 2; ++cpu) {
            if (CPU_ISSET(cpu, &original)) {
                CPU_SET(cpu, &two);
                ++added;
            }
        }
        // The query is per thread on Linux (pid 0 = the calling thread).
        ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
        EXPECT_EQ(hardwareThreadCount(), 2u);
    });
    t.join();
}

TEST(ThreadInfo, AssertThreadWarnsOnlyOnAnotherThread) {
    ThreadId main = currentThreadId();
    ::testing::internal::CaptureStderr();
    assertThread(main);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    std::string err;
    std::thread t([&] {
        setThreadName("Other");
        ::testing::internal::CaptureStderr();
        assertThread(main);
        err = ::testing::internal::GetCapturedStderr();
    });
    t.join();
    EXPECT_NE(err.find("Thread ID assertion failed: current is Other ("), std::string::npos) << err;
}

TEST(ThreadInfo, VerifyFailedInModeOneLogsAndThrows) {
    int previous = verifyFailureMode();
    setVerifyFailureMode(1);
    ::testing::internal::CaptureStderr();
    try {
        verifyFailed("x");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Verification failed: x\n  at :0 in ");
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[ERROR]\x1b[1;31m Verification failed: x\n  at :0 in \n"), std::string::npos) << err;
    setVerifyFailureMode(previous);
}

TEST(ThreadInfoDeathTest, VerifyFailedBeforeStartUpPrintsAndAborts) {
    int previous = verifyFailureMode();
    setVerifyFailureMode(0);
    EXPECT_DEATH(verifyFailed("early"), "");
    setVerifyFailureMode(previous);
}

TEST(Timestamp, UtcTextsHaveTheIsoForms) {
    using namespace std::chrono;
    // 2026-12-16T02:38:35 UTC
    system_clock::time_point t{seconds{1797388715}};
    EXPECT_EQ(formatTimestampUtc(t), "2026-12-16T02:38:35Z");
    EXPECT_EQ(formatTimestampUtcMillis(t + milliseconds{5}), "2026-12-16T02:38:35.005Z");
    EXPECT_EQ(formatTimestampUtcMillis(t + microseconds{999999}), "2026-12-16T02:38:35.999Z");
}

TEST(Timestamp, ParseReadsFixedPositionsAndRejectsShortTexts) {
    for (const char* text : {"2024-01-02T03:04:05", "2024-01-02T03:04:05.123Z", "2024-01-02 03:04:05"}) {
        std::tm t = parseTimestamp(text);
        EXPECT_EQ(t.tm_year, 124) << text;
        EXPECT_EQ(t.tm_mon, 0);
        EXPECT_EQ(t.tm_mday, 2);
        EXPECT_EQ(t.tm_hour, 3);
        EXPECT_EQ(t.tm_min, 4);
        EXPECT_EQ(t.tm_sec, 5);
    }
    try {
        parseTimestamp("2024-01-02");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid time: 2024-01-02");
    }
}

}  // namespace
