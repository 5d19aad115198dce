// The frame report the walk-throughs on X wait on: the program overwrites one record per frame,
// and the runner's reader takes whole records only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/frame_report.h"
#include "program_process.h"
#include "support/test_paths.h"

namespace {

TEST(FrameReport, EachFrameOverwritesTheOneRecordTheRunnerReads) {
    const std::string path = std::string(test_paths::testOutputDir()) + "/frame_report_test.txt";
    std::filesystem::remove(path);
    {
        app::FrameReport report(path);
        ASSERT_TRUE(report.active());
        report.write(123456789012345u, true);
        report.write(99, false);
        std::optional<apptest::FrameRecord> record = apptest::readFrameRecord(path);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->beganNs, 99u);
        EXPECT_FALSE(record->busy);
        EXPECT_EQ(std::filesystem::file_size(path), app::formatFrameRecord(99, false).size());
    }
    // A record torn by a concurrent write does not check out, nor does an empty file.
    std::string torn = app::formatFrameRecord(123456789012345u, true);
    torn.replace(0, 5, "99999");
    std::ofstream(path) << torn;
    EXPECT_FALSE(apptest::readFrameRecord(path).has_value());
    std::ofstream(path, std::ios::trunc).flush();
    EXPECT_FALSE(apptest::readFrameRecord(path).has_value());
}

TEST(FrameReport, InactiveWithoutTheVariableAndWithoutAFile) {
    unsetenv("ORVANTA_FRAME_REPORT");
    EXPECT_FALSE(app::FrameReport::fromEnvironment().active());
    app::FrameReport unwritable("/nonexistent-directory/frame_report");
    EXPECT_FALSE(unwritable.active());
    unwritable.write(1, false);  // does nothing
    // No program driven: settling returns at once.
    apptest::currentFrameReport().clear();
    EXPECT_TRUE(apptest::settleProgram(apptest::monotonicNs()));
}

}  // namespace
