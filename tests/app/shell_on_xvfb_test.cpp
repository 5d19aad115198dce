// The program as a user starts it: `orvanta --skip-updater` with an empty user directory on an X
// server with a window manager. The screenshot shows the maximised main window with the menu
// bar, the welcome screen and the bottom bar; SIGTERM (SDL's quit request) ends it through the
// normal exit. Runs only where the build's CTest entry starts it under xvfb-run (label gl).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app_test_support.h"
#include "program_process.h"
#include "util/image/load.h"
#include "support/test_paths.h"

namespace {

using apptest::newestProgramLog;
using apptest::readText;
using apptest::startProcess;
using apptest::waitForExit;

class ShellOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
};

TEST_F(ShellOnXvfb, VersionAndBadOptionOfTheExecutable) {
    apptest::TempDir dir;
    const std::vector<std::string> env{"HOME=" + dir.path(), "XDG_DATA_HOME=" + dir.path() + "/data"};
    EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess({test_paths::executable(), "--version"}, env, dir.path() + "/version.txt"))), 0);
    EXPECT_NE(readText(dir.path() + "/version.txt").find("1.11.26\n"), std::string::npos);
    const int status = waitForExit(startProcess({test_paths::executable(), "--bogus"}, env, dir.path() + "/bad.txt"));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(readText(dir.path() + "/bad.txt").find("--bogus"), std::string::npos);
}

TEST_F(ShellOnXvfb, StartsMaximisedOnTheWelcomeScreenAndExitsCleanly) {
    apptest::TempDir dir;
    apptest::ProgramOnXServer program(dir.path());
    ASSERT_NO_FATAL_FAILURE(program.start());
    const std::string dataHome = program.dataHome();

    const std::string shot = std::string(test_paths::testOutputDir()) + "/shell_start.png";
    EXPECT_EQ(apptest::grabScreen(shot, dir.path() + "/grab.txt"), 0) << readText(dir.path() + "/grab.txt");

    Optional<Image> picture = image::loadRgba(ImageSource{shot, true});
    ASSERT_TRUE(picture.has_value());
    // Maximised: the bottom bar's dark strip reaches the lower screen edge, and the top bar's the
    // top, across the whole width (the screen's background is black).
    auto at = [&](int x, int y) {
        const u8* p = picture->pixels.data() + static_cast<std::size_t>(y) * picture->stride + static_cast<std::size_t>(x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const int w = static_cast<int>(picture->width), h = static_cast<int>(picture->height);
    for (const auto& [x, y] : {std::pair{w - 3, h - 3}, std::pair{3, h - 3}, std::pair{w / 2, h - 10}}) {
        const auto rgb = at(x, y);
        EXPECT_GT(rgb[0] + rgb[1] + rgb[2], 30) << "the window covers (" << x << ", " << y << ")";
    }

    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string log = newestProgramLog(dataHome);
    EXPECT_NE(log.find("Exit requested"), std::string::npos) << log;
    EXPECT_NE(log.find("Program cleaned-up"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dataHome + "/tamrova/orvanta/database.db"));
}

}  // namespace
