// The pitch tools as a user meets them: `orvanta --skip-updater` on an X server with a window
// manager, clicked with xdotool. The default workspace is opened; Tools -> Pitch creator: the
// pitch is set to 40 x 20 m, four points are added and two lines drawn between them, it is named
// "Hall" and saved to the library; Tools -> Generate pitch from template saves a football pitch
// of 105 x 68 m, and the creator's library chooser shows both. The screenshots go to
// build/test-output/pitch_tools_walk_*.png; the workspace, read after the program has ended, lists
// both pitches in the pitch choosers' catalogue.
// Runs only where the build's CTest entry starts it under xvfb-run (label gl), on a 1600 x 900
// screen: the points below are where the main window puts its controls there.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app_test_support.h"
#include "cards/visual/pitch_dropdown.h"
#include "program_process.h"
#include "support/test_paths.h"
#include "visual/pitch/pitch.h"
#include "workspace/pitches.h"
#include "workspace/workspace_test_support.h"

namespace {

using apptest::newestProgramLog;
using apptest::xdotool;

class PitchToolsOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void click(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "click", "1"});
        pause(250);
    }
    void moveTo(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y)});
        pause(150);
    }
    void type(const std::string& text) {
        xdotool({"type", "--delay", "60", text});
        pause(100);
    }
    void key(const std::string& name) {
        xdotool({"key", name});
        pause(100);
    }
    void shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/pitch_tools_walk_" + name + ".png";
        EXPECT_EQ(apptest::grabScreen(shot), 0);
    }
    bool switchedTo(const std::string& dataHome, const std::string& category) {
        return apptest::waitForProgramLog(dataHome, "Switching to category: " + category + "\n");
    }
};

TEST_F(PitchToolsOnXvfb, DrawAHallAndGenerateAFootballPitchIntoTheLibrary) {
    apptest::TempDir dir;
    apptest::ProgramOnXServer program(dir.path());
    ASSERT_NO_FATAL_FAILURE(program.start());
    const std::string dataHome = program.dataHome();

    click(400, 380);  // the welcome screen's default workspace
    ASSERT_TRUE(switchedTo(dataHome, "wizard"));
    shoot("workspace");
    click(76, 38);  // Tools
    shoot("tools_menu");
    click(119, 95);  // Pitch creator
    shoot("creator");
    // The length and the width, typed into their drags.
    click(1099, 193);
    key("ctrl+a");
    type("40");
    key("Return");
    click(1099, 244);
    key("ctrl+a");
    type("20");
    key("Return");
    shoot("sized");

    // Four points, each added and then dropped where the mouse releases it; the pitch lies at
    // x 432..991, y 336..615 on the screen.
    auto at = [](float fx, float fy) { return std::pair<int, int>{432 + int(fx * 559), 336 + int(fy * 279)}; };
    const std::pair<int, int> corners[] = {at(0.25f, 0.25f), at(0.75f, 0.25f), at(0.25f, 0.75f), at(0.75f, 0.75f)};
    for (const auto& [x, y] : corners) {
        click(1099, 402);  // Add point
        moveTo(x - 20, y - 20);
        moveTo(x, y);
        click(x, y);
    }
    shoot("points");
    // Two lines in line mode: the first two points, then the last two.
    click(1099, 436);
    for (const auto& [x, y] : corners) click(x, y);
    click(1099, 436);
    shoot("lines");
    click(1099, 346);  // the name
    key("ctrl+a");
    type("Hall");
    click(1099, 525);  // Save to library
    ASSERT_TRUE(apptest::waitForProgramLog(dataHome, "GUI Notification: Pitch saved to the library"))
        << newestProgramLog(dataHome);
    shoot("saved");

    click(76, 38);    // Tools
    click(170, 123);  // Generate pitch from template
    shoot("template");
    click(799, 489);  // its Save to library, with the template's 105 x 68
    ASSERT_TRUE(apptest::waitForProgramLog(dataHome, "GUI Notification: Saved pitch to library: Football (105x68)"))
        << newestProgramLog(dataHome);
    shoot("generated");
    // The pitch creator's library chooser lists both, as every pitch chooser does.
    click(1099, 559);  // Load from library
    shoot("library_chooser");
    key("Escape");

    program.requestQuit();
    ASSERT_TRUE(apptest::waitForProgramLog(dataHome, "Message box: Do you really want to exit?"));
    click(705, 482);
    EXPECT_TRUE(WIFEXITED(program.waitForProgram()));
    program.stop();

    // The chooser's catalogue of the workspace's pitches, as a new tagging's pitch step lists it.
    ws_test::FakeHost host;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dataHome + "/tamrova/orvanta/default_workspace");
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    std::vector<std::string> labels;
    std::size_t hallLines = 0;
    std::size_t hallPoints = 0;
    visual::enumeratePitches(
        ws.get(),
        [&](const visual::Pitch& pitch, std::string_view, std::string_view label) {
            labels.emplace_back(label);
            if (pitch.name != "Hall") return;
            hallPoints = pitch.points().size();
            for (const auto& point : pitch.points()) hallLines += point->lines.size();
        },
        false, true);
    EXPECT_EQ(labels, (std::vector<std::string>{"Football (105m x 68m)", "Hall (40m x 20m)"}));
    EXPECT_EQ(hallPoints, 8u) << "the four corners and the four added points";
    EXPECT_EQ(hallLines / 2, 2u);
}

}  // namespace
