#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "util/log.h"
#include "util/user_data.h"

namespace {

namespace stdfs = std::filesystem;

TEST(UserData, DirectoryIsCachedAndHasNoTrailingSlash) {
    const char* first = getUserDataDir();
    std::string dir(first);
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    EXPECT_NE(dir.find("orvanta"), std::string::npos);
    EXPECT_EQ(getUserDataDir(), first);
}

TEST(UserData, PrepareLogFileKeepsTheTenNewestFiles) {
    stdfs::path dir = stdfs::path(::testing::TempDir()) / ("logs_" + std::to_string(::getpid()));
    stdfs::remove_all(dir);
    stdfs::create_directories(dir);
    auto now = stdfs::file_time_type::clock::now();
    for (int i = 0; i < 13; ++i) {
        stdfs::path p = dir / ("log_" + std::to_string(100 + i) + ".log");
        std::ofstream(p) << i;
        stdfs::last_write_time(p, now - std::chrono::hours(13 - i));  // 112 is the newest
    }
    stdfs::create_directory(dir / "not_a_file");
    log::resetForTesting();

    std::string path = prepareLogFileIn(dir.string());
    EXPECT_EQ(path.rfind((dir / "log_").string(), 0), 0u);
    EXPECT_EQ(log::filePath().value_or(""), path);
    for (int i = 0; i < 13; ++i) {
        bool kept = stdfs::exists(dir / ("log_" + std::to_string(100 + i) + ".log"));
        EXPECT_EQ(kept, i >= 3) << i;
    }
    EXPECT_TRUE(stdfs::exists(dir / "not_a_file"));
    log::resetForTesting();
    stdfs::remove_all(dir);
}

}  // namespace
