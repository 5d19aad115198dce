// The program's menu bar and service windows as a user sees them: `orvanta --skip-updater` on an
// X server with a window manager, clicked with xdotool. Screenshots go to
// build/test-output/shell_windows_*.png: the FILE drop-down open, then the key-binding manager
// opened from the PREFERENCES drop-down. Runs only where the build's CTest entry starts it under
// xvfb-run (label gl).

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

namespace {

using apptest::newestProgramLog;
using apptest::readText;
using apptest::startProcess;
using apptest::waitForExit;

class ShellWindowsOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void clickAt(int x, int y) {
        EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}, {}, {}))), 0);
        pause(800);
    }
    std::string shoot(const std::string& name) {
        const std::string shot = std::string(ORVANTA_TEST_OUTPUT_DIR) + "/shell_windows_" + name + ".png";
        std::filesystem::create_directories(ORVANTA_TEST_OUTPUT_DIR);
        EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess({"ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-i", std::getenv("DISPLAY"),
                                            "-frames:v", "1", shot},
                                           {}, {}))),
                  0);
        return shot;
    }
};

TEST_F(ShellWindowsOnXvfb, FileMenuAndKeybindingManager) {
    apptest::TempDir dir;
    const std::string dataHome = dir.path() + "/data";
    const std::vector<std::string> env{"HOME=" + dir.path(), "XDG_DATA_HOME=" + dataHome, "SDL_VIDEODRIVER=x11",
                                       "SDL_AUDIODRIVER=dummy", "LOG=debug"};
    const pid_t manager = startProcess({"openbox"}, {}, dir.path() + "/openbox.txt");
    pause(1000);
    const pid_t program = startProcess({ORVANTA_EXECUTABLE, "--skip-updater"}, env, dir.path() + "/program.txt");
    ASSERT_GT(program, 0);
    for (int i = 0; i < 300 && newestProgramLog(dataHome).find("Switching to category: welcome") == std::string::npos; ++i) pause(100);
    ASSERT_NE(newestProgramLog(dataHome).find("Switching to category: welcome"), std::string::npos) << readText(dir.path() + "/program.txt");
    pause(3000);

    // The window is maximised under openbox's title bar; the menu bar's cells sit in the first
    // 36 points of the window below it.
    const std::string before = shoot("closed");
    clickAt(24, 38);
    const std::string fileMenu = shoot("file_menu");
    Optional<Image> closed = image::loadRgba(ImageSource{before, true});
    Optional<Image> open = image::loadRgba(ImageSource{fileMenu, true});
    ASSERT_TRUE(closed && open);
    // The drop-down covers the area under the FILE cell.
    auto differs = [&](int x, int y) {
        const std::size_t at = static_cast<std::size_t>(y) * closed->stride + static_cast<std::size_t>(x) * 4;
        return std::abs(closed->pixels[at] - open->pixels[at]) + std::abs(closed->pixels[at + 1] - open->pixels[at + 1]) > 30;
    };
    EXPECT_TRUE(differs(40, 70));

    // A press that no widget takes (the empty video pane) closes the drop-down; then
    // PREFERENCES and its second entry: the key-binding manager.
    clickAt(1200, 300);
    shoot("closed_again");
    clickAt(266, 38);
    clickAt(300, 95);
    shoot("keybind_manager");

    kill(program, SIGTERM);
    const int status = waitForExit(program);
    EXPECT_TRUE(WIFEXITED(status));
    kill(manager, SIGTERM);
    waitForExit(manager);
}

}  // namespace
