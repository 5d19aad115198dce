// The program's menu bar and service windows as a user sees them: `orvanta --skip-updater` on an
// X server with a window manager, clicked with xdotool. Screenshots go to
// build/test-output/shell_windows_*.png: the FILE drop-down open, then the key-binding manager
// opened from the PREFERENCES drop-down; the About popup and the changelog popup (fetched from a
// loopback stand-in of the update service) opened from the HELP drop-down. Runs only where the
// build's CTest entry starts it under xvfb-run (label gl).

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

#include <fmt/core.h>

#include "app_test_support.h"
#include "net/fake_update_service.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "program_process.h"
#include "util/base64.h"
#include "util/image/load.h"
#include "support/test_paths.h"

namespace {

using apptest::newestProgramLog;
using apptest::readText;
using apptest::startProcess;
using apptest::waitForExit;
using apptest::xdotool;

class ShellWindowsOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    // The program ends cleanly on SIGTERM; then the window manager goes.
    void stopProgram() { EXPECT_TRUE(WIFEXITED(program_.stop())); }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // One xdotool command, run to its end.
    void clickAt(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        pause(300);
    }
    std::string shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/shell_windows_" + name + ".png";
        EXPECT_EQ(apptest::grabScreen(shot), 0);
        return shot;
    }
    static Image loadShot(const std::string& path) {
        Optional<Image> shot = image::loadRgba(ImageSource{path, true});
        EXPECT_TRUE(shot) << path;
        return shot ? std::move(*shot) : Image{};
    }
    // The share of the pixels in [x0, x1) × [y0, y1) (every fourth on both axes) whose colour
    // differs clearly between the two screenshots.
    static double differingShare(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
        if (a.width != b.width || a.height != b.height || a.width < x1 || a.height < y1) return 0.0;
        int differing = 0, total = 0;
        for (int y = y0; y < y1; y += 4) {
            for (int x = x0; x < x1; x += 4) {
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.stride) +
                                       static_cast<std::size_t>(x) * 4;
                int distance = 0;
                for (int c = 0; c < 3; ++c) distance += std::abs(a.pixels[at + c] - b.pixels[at + c]);
                differing += distance > 30;
                ++total;
            }
        }
        return total ? static_cast<double>(differing) / total : 0.0;
    }

    apptest::TempDir dir_;
    // Declared after the directory it runs in, so it ends first.
    apptest::ProgramOnXServer program_{dir_.path()};
    const std::string dataHome_ = program_.dataHome();
};

TEST_F(ShellWindowsOnXvfb, FileMenuAndKeybindingManager) {
    ASSERT_NO_FATAL_FAILURE(program_.start());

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

    stopProgram();
}

// The help menu's popups: 800 by 800 in the middle of the 1600 by 900 screen.
TEST_F(ShellWindowsOnXvfb, AboutAndChangelogPopups) {
    update_test::FakeUpdateService service;
    const std::string changelog =
        "= 2.4.0 =\n- Faster start\n- The export keeps the clip names\n\n= 2.3.1 =\n- The first tagging board\n"
        "= 2.3.0 =\n- Statistics reports\n";
    service.setReply("/updater_server/changelog",
                     update_test::jsonReply(fmt::format(R"({{"changelog":"{}"}})", base64::encodeView(changelog))));
    {
        // The program reads the update service's address from its stored settings.
        const std::string userDir = dataHome_ + "/tamrova/orvanta";
        std::filesystem::create_directories(userDir);
        PreferencesDb preferences;
        Settings settings;
        preferences.open(settings, userDir);
        settings.update_server_host = service.address();
        preferences.saveSettings(settings);
    }
    ASSERT_NO_FATAL_FAILURE(program_.start());

    // HELP is the fourth cell; its entries are 28 points apart, the changelog first and About
    // seventh. The popup's area leaves out its edges, where the blur of the background alone
    // might not differ enough.
    const Image closed = loadShot(shoot("popups_closed"));
    constexpr int kLeft = 420, kTop = 70, kRight = 1180, kBottom = 830;
    clickAt(189, 38);
    clickAt(230, 235);
    pause(500);
    const Image about = loadShot(shoot("about"));
    EXPECT_GT(differingShare(closed, about, kLeft, kTop, kRight, kBottom), 0.3);
    // Outside the popup only the blur changes the picture; the menu bar's row far to the right
    // stays as it was.
    EXPECT_LT(differingShare(closed, about, 1300, 24, 1600, 50), 0.05);

    // Scrolled down to the licence texts, which the archive holds.
    xdotool({"mousemove", "800", "500", "click", "--repeat", "16", "--delay", "20", "5"});
    pause(400);
    const Image licences = loadShot(shoot("about_licences"));
    EXPECT_GT(differingShare(about, licences, kLeft, kTop, kRight, kBottom), 0.1);

    // Escape closes the popup: its area is the main window again.
    xdotool({"key", "Escape"});
    pause(500);
    const Image afterAbout = loadShot(shoot("popups_closed_again"));
    EXPECT_LT(differingShare(closed, afterAbout, kLeft, kTop, kRight, kBottom), 0.05);

    clickAt(189, 38);
    clickAt(230, 67);
    for (int i = 0; i < 100 && service.requests("/updater_server/changelog").empty(); ++i) pause(100);
    pause(500);
    const Image changelogShot = loadShot(shoot("changelog"));
    const std::vector<update_test::Request> asked = service.requests("/updater_server/changelog");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].body, "{}");
    EXPECT_GT(differingShare(closed, changelogShot, kLeft, kTop, kRight, kBottom), 0.3);
    // The popups differ from each other too: the changelog is not the About popup shown again.
    EXPECT_GT(differingShare(about, changelogShot, kLeft, kTop, kRight, kBottom), 0.1);

    stopProgram();
}

}  // namespace
