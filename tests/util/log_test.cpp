#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "util/log.h"
#include "util/thread_info.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test sets LOG and starts with a fresh logger (threshold recomputed, no file).
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("log_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log::resetForTesting();
    }
    void TearDown() override {
        log::resetForTesting();
        unsetenv("LOG");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(LogTest, ThresholdComesFromTheLogVariableExactly) {
    struct Case {
        const char* value;  // nullptr = unset
        log::Level threshold;
    };
    const Case cases[] = {
        {nullptr, log::Info}, {"", log::Info},        {"WARN", log::Info},   {"info", log::Info},
        {"trace", log::Trace}, {"debug", log::Debug}, {"warn", log::Warn},   {"warning", log::Warn},
        {"error", log::Error}, {" error", log::Info}, {"errors", log::Info},
    };
    for (const Case& c : cases) {
        if (c.value) setenv("LOG", c.value, 1);
        else unsetenv("LOG");
        log::resetForTesting();
        for (u8 level = 0; level <= 4; ++level) {
            EXPECT_EQ(log::isEnabled(static_cast<log::Level>(level)), level >= static_cast<u8>(c.threshold))
                << "LOG=" << (c.value ? c.value : "(unset)") << " level " << int(level);
        }
    }
}

TEST_F(LogTest, ThresholdIsFixedByTheFirstCheck) {
    setenv("LOG", "error", 1);
    EXPECT_FALSE(log::isEnabled(log::Warn));
    setenv("LOG", "trace", 1);
    EXPECT_FALSE(log::isEnabled(log::Warn));
}

TEST_F(LogTest, FileLinesHaveNoColoursAndStderrLinesAlwaysDo) {
    setenv("LOG", "trace", 1);
    auto path = dir_ / "log_a.log";
    log::setFilePath(path.string());
    setThreadName("LogWriter");
    ::testing::internal::CaptureStderr();
    log::write(log::Info, "Initializing {} {}", "program", 42);
    log::write(log::Error, "bad {}", 1.5);
    std::string err = ::testing::internal::GetCapturedStderr();

    std::string file = readFile(path);
    const std::string banner =
        "------------------------------------------------\n"
        "Please attach this log file when reporting bugs.\n"
        "------------------------------------------------\n\n";
    ASSERT_EQ(file.substr(0, banner.size()), banner);
    std::regex fileLines(R"(\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\]\[LogWriter\] \[INFO\] Initializing program 42
\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\]\[LogWriter\]\[ERROR\] bad 1.5
)");
    EXPECT_TRUE(std::regex_match(file.substr(banner.size()), fileLines)) << file;

    EXPECT_EQ(err.rfind("Writing logs to " + path.string() + "\n", 0), 0u) << err;
    std::regex consoleLine(
        "\x1b\\[0;90m\\[[^\\]]+\\]\x1b\\[0;92m\\[LogWriter\\]\x1b\\[1;37m \\[INFO\\]\x1b\\[1;37m Initializing program 42\n");
    EXPECT_TRUE(std::regex_search(err, consoleLine)) << err;
}

TEST_F(LogTest, FileIsOpenedByTheFirstLineEvenBelowTheThreshold) {
    setenv("LOG", "error", 1);
    auto path = dir_ / "log_b.log";
    log::setFilePath(path.string());
    ::testing::internal::CaptureStderr();
    log::write(log::Warn, "dropped");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Writing logs to " + path.string() + "\n");
    std::string file = readFile(path);
    EXPECT_NE(file.find("Please attach this log file"), std::string::npos);
    EXPECT_EQ(file.find("dropped"), std::string::npos);
}

TEST_F(LogTest, UnopenablePathIsReportedOnceThenStderrOnly) {
    auto path = dir_ / "missing" / "log.log";
    log::setFilePath(path.string());
    ::testing::internal::CaptureStderr();
    log::write(log::Info, "first");
    log::write(log::Info, "second");
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string expected = "Failed to open log file: " + path.string() + ": No such file or directory\n";
    EXPECT_EQ(err.rfind(expected, 0), 0u) << err;
    EXPECT_EQ(err.find("Failed to open", 1), std::string::npos);
    EXPECT_NE(err.find("second"), std::string::npos);
    EXPECT_FALSE(log::filePath().has_value());
}

TEST_F(LogTest, ThreadWithoutANameShowsItsNameFromTheSystemOrItsId) {
    std::string err;
    std::thread worker([&] {
        setOsThreadName("");
        ::testing::internal::CaptureStderr();
        log::write(log::Info, "from worker");
        err = ::testing::internal::GetCapturedStderr();
    });
    worker.join();
    // An empty system name falls back to the numeric id.
    EXPECT_TRUE(std::regex_search(err, std::regex("\\[\\d+\\]\x1b\\[1;37m \\[INFO\\]"))) << err;
}

}  // namespace
