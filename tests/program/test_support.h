#pragma once
// Shared helpers of the application-services tests: a fresh directory per test, whole-file
// reads and golden files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_paths.h"

namespace test_support {

namespace stdfs = std::filesystem;

inline std::string readFile(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const stdfs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The message of what the action throws, or "(no exception)".
std::string errorOf(auto&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

// A golden file's content without the line feed that ends the file.
inline std::string readGolden(const char* name) {
    std::string text = readFile(stdfs::path(test_paths::sourceDir()) / "tests/program/golden" / name);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// A directory of its own for each test, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = stdfs::path(::testing::TempDir()) /
               (std::string("services_") + info->test_suite_name() + "_" + info->name() + "_" +
                std::to_string(::getpid()));
        stdfs::remove_all(dir_);
        stdfs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        stdfs::permissions(dir_, stdfs::perms::owner_all, stdfs::perm_options::add, ignored);
        stdfs::remove_all(dir_, ignored);
    }
    std::string dir() const { return dir_.string(); }
    stdfs::path dir_;
};

}  // namespace test_support
