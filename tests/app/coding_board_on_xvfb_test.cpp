// The coding board editor as a new user meets it: `orvanta --skip-updater` on an X server with a
// window manager, clicked with xdotool. The default workspace is opened, a board is made on the
// catalog's coding boards tab and opened by selecting it; a right press on the empty board opens
// the builder for a new button, bound to a new tag, and a second one bound to a new player; the
// first button is dragged; the preview shows both as a live board; the category is left and the
// board opened again. The screenshots go to build/test-output/coding_board_walk_*.png, and the
// workspace, read after the program has ended, holds both buttons with their bindings where they
// were left, on the grid.
// Runs only where the build's CTest entry starts it under xvfb-run (label gl), on a 1600 x 900
// screen: the points below are where the main window puts its controls there.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "app_test_support.h"
#include "program_process.h"
#include "support/test_paths.h"
#include "workspace/coding_boards.h"
#include "workspace/workspace_test_support.h"

namespace {

using apptest::newestProgramLog;
using apptest::startProcess;
using apptest::waitForExit;
using apptest::xdotool;

class CodingBoardOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void click(int x, int y, int button = 1) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "click", std::to_string(button)});
        pause(250);
    }
    void doubleClick(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "click", "--repeat", "2", "--delay",
                 "80", "1"});
        pause(300);
    }
    void type(const std::string& text) {
        xdotool({"type", "--delay", "60", text});
        pause(100);
    }
    // A left drag in ten steps, as a hand would move.
    void drag(int x1, int y1, int x2, int y2) {
        xdotool({"mousemove", std::to_string(x1), std::to_string(y1)});
        pause(150);
        xdotool({"mousedown", "1"});
        pause(150);
        for (int i = 1; i <= 10; ++i) {
            xdotool({"mousemove", std::to_string(x1 + (x2 - x1) * i / 10), std::to_string(y1 + (y2 - y1) * i / 10)});
            pause(40);
        }
        pause(150);
        xdotool({"mouseup", "1"});
        pause(400);
    }
    void shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/coding_board_walk_" + name + ".png";
        EXPECT_EQ(apptest::grabScreen(shot), 0);
    }
    // Waits until the program's log has switched to the category that many times.
    bool switchedTo(const std::string& dataHome, const std::string& category, std::size_t times = 1) {
        return apptest::waitForProgramLog(dataHome, "Switching to category: " + category + "\n", times);
    }
    // A new button from a right press on the empty board: its text, then the binding button at
    // that height, a new entity in the selection popup, chosen, and the builder accepted.
    void addButton(const std::string& dataHome, int x, int y, const std::string& text, int bindingY,
                   const std::string& entity) {
        click(x, y, 3);
        click(512, 290);
        type(text);
        click(498, bindingY);
        click(341, 227);
        xdotool({"key", "ctrl+a"});
        type(entity);
        click(722, 245);
        doubleClick(440, 266);
        // The builder's accept: the board builds its buttons again once the new one is in it. A
        // press that reaches the builder while one of its popups is still fading out is taken by
        // that popup, so the accept is pressed again while the builder stays open.
        const std::size_t built = occurrences(newestProgramLog(dataHome), "Building all buttons");
        bool accepted = false;
        for (int attempt = 0; attempt < 3 && !accepted; ++attempt) {
            click(1151, 651);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!accepted && std::chrono::steady_clock::now() < until) {
                accepted = occurrences(newestProgramLog(dataHome), "Building all buttons") > built;
                if (!accepted) pause(100);
            }
        }
        ASSERT_TRUE(accepted) << "the builder did not take the new button " << text;
    }
    static std::size_t occurrences(const std::string& text, const std::string& what) {
        std::size_t count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
        return count;
    }
};

TEST_F(CodingBoardOnXvfb, MakeABoardWithTwoBoundButtonsAndFindThemAgain) {
    apptest::TempDir dir;
    apptest::ProgramOnXServer program(dir.path());
    ASSERT_NO_FATAL_FAILURE(program.start());
    const std::string dataHome = program.dataHome();

    click(400, 380);  // the welcome screen's default workspace
    ASSERT_TRUE(switchedTo(dataHome, "wizard"));
    click(411, 871);  // the catalog in the bottom bar
    ASSERT_TRUE(switchedTo(dataHome, "catalog"));
    click(752, 73);   // its coding boards tab
    click(644, 585);  // add a board to the empty list
    shoot("name_popup");
    click(1025, 567);  // and keep the name it suggests: OK (the popup opens beside the pointer)
    click(200, 153);  // the new board, the list's first row: selecting it opens the editor
    ASSERT_TRUE(switchedTo(dataHome, "codingBoardEditor")) << newestProgramLog(dataHome);

    ASSERT_NO_FATAL_FAILURE(addButton(dataHome, 220, 275, "Shot", 531, "Shot"));
    ASSERT_NO_FATAL_FAILURE(addButton(dataHome, 549, 165, "Pass", 563, "Nine"));
    shoot("two_buttons");
    drag(291, 298, 418, 462);
    shoot("dragged");
    click(64, 77);  // the preview
    shoot("preview");
    click(419, 113);  // its close button

    click(167, 871);  // home: the editor writes the board back
    ASSERT_TRUE(switchedTo(dataHome, "welcome", 2));
    click(411, 871);
    ASSERT_TRUE(switchedTo(dataHome, "catalog", 2));
    click(752, 73);
    click(200, 153);
    ASSERT_TRUE(switchedTo(dataHome, "codingBoardEditor", 2));
    shoot("reopened");
    // With a workspace open the program asks before it exits: yes.
    program.requestQuit();
    ASSERT_TRUE(apptest::waitForProgramLog(dataHome, "Message box: Do you really want to exit?"));
    click(705, 482);
    EXPECT_TRUE(WIFEXITED(program.waitForProgram()));
    program.stop();

    ws_test::FakeHost host;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dataHome + "/tamrova/orvanta/default_workspace");
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    const std::vector<CodingBoardID> boards = workspace::codingBoardListIds(*ws);
    ASSERT_EQ(boards.size(), 1u);
    db::CodingBoardData board;
    ASSERT_TRUE(workspace::codingBoardGet(*ws, boards[0], board));
    ASSERT_EQ(board.objects.size(), 2u);
    const db::CodingBoardObject* shot = nullptr;
    const db::CodingBoardObject* pass = nullptr;
    for (const auto& [key, object] : board.objects) (object.name == "Shot" ? shot : pass) = &object;
    ASSERT_TRUE(shot && pass);
    EXPECT_FALSE(shot->tagUuid.isNull());
    EXPECT_FALSE(pass->playerUuid.isNull());
    EXPECT_EQ(pass->name, "Pass");
    EXPECT_EQ(shot->dimensions, (Vec2f{144, 48}));
    EXPECT_EQ(std::fmod(shot->position.x, 16.0f), 0.0f) << "dragged, then snapped";
    EXPECT_EQ(std::fmod(shot->position.y, 16.0f), 0.0f);
    EXPECT_GT(shot->position.y, pass->position.y + 100) << "dragged down";
}

}  // namespace
