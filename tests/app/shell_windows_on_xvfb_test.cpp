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
#include "util/image/load.h"

extern char** environ;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t start(std::vector<std::string> args, const std::vector<std::string>& extraEnv, const std::string& output) {
    std::vector<std::string> env(extraEnv);
    for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string newestLog(const std::string& dataHome) {
    const std::filesystem::path logs = dataHome + "/tamrova/orvanta/.logs";
    if (!std::filesystem::exists(logs)) return {};
    std::string newest;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) newest = std::max(newest, entry.path().string());
    return newest.empty() ? std::string() : readText(newest);
}

class ShellWindowsOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void clickAt(int x, int y) {
        EXPECT_EQ(WEXITSTATUS(finish(start({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}, {}, {}))), 0);
        pause(800);
    }
    std::string shoot(const std::string& name) {
        const std::string shot = std::string(ORVANTA_TEST_OUTPUT_DIR) + "/shell_windows_" + name + ".png";
        std::filesystem::create_directories(ORVANTA_TEST_OUTPUT_DIR);
        EXPECT_EQ(WEXITSTATUS(finish(start({"ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-i", std::getenv("DISPLAY"),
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
    const pid_t manager = start({"openbox"}, {}, dir.path() + "/openbox.txt");
    pause(1000);
    const pid_t program = start({ORVANTA_EXECUTABLE, "--skip-updater"}, env, dir.path() + "/program.txt");
    ASSERT_GT(program, 0);
    for (int i = 0; i < 300 && newestLog(dataHome).find("Switching to category: welcome") == std::string::npos; ++i) pause(100);
    ASSERT_NE(newestLog(dataHome).find("Switching to category: welcome"), std::string::npos) << readText(dir.path() + "/program.txt");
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
    const int status = finish(program);
    EXPECT_TRUE(WIFEXITED(status));
    kill(manager, SIGTERM);
    finish(manager);
}

}  // namespace
