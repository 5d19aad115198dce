// The cloud category as a user meets it: `orvanta --skip-updater` on an X server with a window
// manager, clicked and typed into with xdotool. The default workspace is opened without a login
// token; the cloud cell of the bottom bar shows the login card (build/test-output/
// cloud_category.png); a token typed into it logs in and brings the dashboard; the wizard and
// back keep the login; logging out brings the login card back. The program's log, written at the
// debug level, holds no part of the token.
// Runs only under xvfb-run on a 1600 x 900 screen: the points below are where the main window
// puts its controls there.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app_test_support.h"
#include "program_process.h"
#include "screen_probe.h"
#include "support/test_paths.h"

namespace {

// The bottom bar's cells on the 1600 x 900 screen.
constexpr int BottomBarY = 871;
constexpr int WizardCellX = 268;
constexpr int CloudCellX = 940;
// The cards are centred in the category panel; the column x = 720 crosses the token field and
// the button (both at least 200 wide), and x = 640 only the field.
constexpr int PlateColumnX = 720;
constexpr int FieldOnlyColumnX = 640;

constexpr const char* TypedToken = "Qz7kVx9Lp2Wm4Rt8";

using apptest::newestProgramLog;
using apptest::xdotool;

class CloudCategoryOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    // A click, then the pointer out of the way, so that no button shows its hover colour.
    void click(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "click", "1", "sleep", "0.2",
                 "mousemove", "60", "700"});
    }
    std::string log() { return newestProgramLog(program_.dataHome()); }
    static std::size_t count(const std::string& text, const std::string& needle) {
        std::size_t found = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++found;
        return found;
    }
    // Waits (60 s at most) until the program's log holds the line `times` times.
    bool logged(const std::string& line, std::size_t times = 1) {
        for (int i = 0; i < 600; ++i) {
            if (count(log(), line + "\n") >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Grabs the screen until `shows` holds for the picture (60 s at most); the last grab stays
    // at build/test-output/cloud_walk_<name>.png.
    template <class Shows>
    bool screenShows(const std::string& name, Shows shows) {
        const std::string path = std::string(test_paths::testOutputDir()) + "/cloud_walk_" + name + ".png";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            if (shows(apptest::grabScreenImage(path))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }
    // The card's plates (token field, button) down the column x: the centre rows of the runs of
    // at least 20 rows in the plate colour, top to bottom.
    static std::vector<int> plates(const Image& screen, int x = PlateColumnX) {
        std::vector<int> centres;
        int run = 0;
        for (int y = 100; y < 760 && y < static_cast<int>(screen.height); ++y) {
            const u8* p = screen.pixels.data() + static_cast<std::size_t>(y) * screen.stride +
                          static_cast<std::size_t>(x) * 4;
            const bool plate = std::abs(p[0] - 58) <= 4 && std::abs(p[1] - 64) <= 4 && std::abs(p[2] - 70) <= 4;
            if (plate) ++run;
            if (!plate || y == 759) {
                if (run >= 20) centres.push_back(y - run / 2);
                run = 0;
            }
        }
        return centres;
    }
    // The login card: the token field above the button, the field wider than the button.
    static bool showsLoginCard(const Image& screen) {
        return plates(screen).size() == 2 && plates(screen, FieldOnlyColumnX).size() == 1;
    }
    // The dashboard: the log-out button alone.
    static bool showsDashboard(const Image& screen) {
        return plates(screen).size() == 1 && plates(screen, FieldOnlyColumnX).empty();
    }

    apptest::TempDir dir_;
    // Declared after the directory it runs in, so it ends first.
    apptest::ProgramOnXServer program_{dir_.path()};
};

TEST_F(CloudCategoryOnXvfb, LogInSwitchAwayAndBackThenLogOut) {
    ASSERT_NO_FATAL_FAILURE(program_.start());
    click(400, 380);  // the welcome screen's default workspace
    ASSERT_TRUE(logged("Switching to category: wizard"));

    click(CloudCellX, BottomBarY);
    ASSERT_TRUE(logged("Switching to category: cloud"));
    ASSERT_TRUE(logged("Cloud: showing the login card"));
    std::vector<int> login;
    ASSERT_TRUE(screenShows("login", [&](const Image& shot) {
        login = plates(shot);
        return showsLoginCard(shot);
    }));
    EXPECT_EQ(apptest::grabScreen(std::string(test_paths::testOutputDir()) + "/cloud_category.png"), 0);

    click(PlateColumnX, login[0]);
    xdotool({"type", "--delay", "60", TypedToken});
    click(PlateColumnX, login[1]);
    ASSERT_TRUE(logged("Cloud: logged in with a token"));
    ASSERT_TRUE(logged("Cloud: showing the account dashboard"));
    EXPECT_TRUE(screenShows("dashboard", showsDashboard));

    click(WizardCellX, BottomBarY);
    ASSERT_TRUE(logged("Switching to category: wizard", 2));
    click(CloudCellX, BottomBarY);
    ASSERT_TRUE(logged("Switching to category: cloud", 2));
    ASSERT_TRUE(logged("Cloud: showing the account dashboard", 2)) << "still logged in";
    EXPECT_EQ(count(log(), "Cloud: showing the login card\n"), 1u);
    std::vector<int> dashboard;
    ASSERT_TRUE(screenShows("dashboard_again", [&](const Image& shot) {
        dashboard = plates(shot);
        return showsDashboard(shot);
    }));

    click(PlateColumnX, dashboard[0]);
    ASSERT_TRUE(logged("Cloud: logged out"));
    ASSERT_TRUE(logged("Cloud: showing the login card", 2));
    EXPECT_TRUE(screenShows("logged_out", showsLoginCard));

    const std::string text = log();
    const std::string token = TypedToken;
    for (std::size_t at = 0; at + 5 <= token.size(); ++at)
        EXPECT_EQ(text.find(token.substr(at, 5)), std::string::npos) << token.substr(at, 5);
}

}  // namespace
