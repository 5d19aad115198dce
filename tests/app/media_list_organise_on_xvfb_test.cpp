// Organising media as a new user does it: `orvanta --skip-updater` with an empty user directory on
// an X server with a window manager, driven with xdotool. Two generated videos are imported into
// a new workspace, a directory is made with the top panel's button, both videos are dragged onto
// it, one goes to the trash from its context menu, and after the program has been closed and
// started again the workspace keeps that video in its trash directory. Pictures of the steps go
// to build/test-output/media_list_organise_xvfb_*.png. Runs only under xvfb-run (label gl).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app_test_support.h"
#include "program_process.h"
#include "screen_probe.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "util/image/load.h"

namespace {

using apptest::readText;
using apptest::startProcess;
using apptest::waitForExit;
using apptest::xdotool;

class MediaListOrganiseOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void clickAt(int x, int y, int button = 1) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y)});
        pause(50);
        xdotool({"click", std::to_string(button)});
    }
    void type(const std::string& text) { xdotool({"type", "--delay", "40", text}); }
    void key(const std::string& name) { xdotool({"key", name}); }
    // A press, a slow path and a release, as a hand drags.
    void drag(int x0, int y0, int x1, int y1) {
        xdotool({"mousemove", std::to_string(x0), std::to_string(y0)});
        pause(100);
        xdotool({"mousedown", "1"});
        pause(100);
        for (int step = 1; step <= 10; ++step) {
            xdotool(
                {"mousemove", std::to_string(x0 + (x1 - x0) * step / 10), std::to_string(y0 + (y1 - y0) * step / 10)});
            pause(30);
        }
        pause(150);
        xdotool({"mouseup", "1"});
        pause(300);
    }
    Image shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/media_list_organise_xvfb_" + name +
                                 ".png";
        return apptest::grabScreenImage(shot);
    }
    // The bars of the test pattern, not the grey, black or yellow of the card.
    static bool colourful(int r, int g, int b) {
        const bool yellowish = r > 180 && g > 150 && b < 90;
        return !yellowish && std::max({r, g, b}) - std::min({r, g, b}) > 80;
    }
    std::string workspaceDb() const { return program_.dataHome() + "/tamrova/orvanta/Season A/workspace.db"; }
    // Quits with the workspace open: the program asks first, "Yes".
    void quit() {
        program_.requestQuit();
        ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Message box: Do you really want to exit?"));
        clickAt(705, 482);
        const int status = program_.waitForProgram();
        program_.stop();
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << readText(dir_.path() + "/program.txt").substr(0, 4000);
    }

    apptest::TempDir dir_;
    // Declared after the directory it runs in, so it ends first.
    apptest::ProgramOnXServer program_{dir_.path()};
};

TEST_F(MediaListOrganiseOnXvfb, MakeADirectoryDragTwoVideosInAndTrashOne) {
    std::vector<std::string> videos;
    for (const char* hue : {"0", "180"}) {
        const std::string made = test_media::generate(
            {"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=2", "-vf", std::string("hue=h=") + hue,
             "-pix_fmt", "yuv420p", "-c:v", "mpeg4", "-f", "mp4"},
            "mp4");
        ASSERT_FALSE(made.empty()) << "ffmpeg cannot generate the test videos";
        videos.push_back(dir_.path() + "/game_" + std::to_string(videos.size() + 1) + ".mp4");
        std::filesystem::copy_file(made, videos.back());
    }
    const std::string bin = dir_.path() + "/bin";
    std::filesystem::create_directories(bin);
    {
        std::ofstream tool(bin + "/zenity");
        tool << "#!/bin/sh\n";
        for (const std::string& video : videos) tool << "printf '%s\\n' '" << video << "'\n";
    }
    ::chmod((bin + "/zenity").c_str(), 0755);
    program_.extraEnv = {"PATH=" + bin + ":" +
                         std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    ASSERT_NO_FATAL_FAILURE(program_.start());

    // A new workspace, then the Media category; the two videos come in through "Import files".
    clickAt(696, 397);
    pause(300);
    type("Season A");
    key("Return");
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Switching to category: wizard"));
    clickAt(220, 871);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Switching to category: mediaList"));
    clickAt(489, 39);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Queried media type", 2));
    clickAt(1300, 650);
    pause(700);
    shoot("1_imported");

    // The top panel's "New directory name": the popup proposes a name, the user types another.
    clickAt(981, 38);
    pause(300);
    key("ctrl+a");
    type("Derby games");
    key("Return");
    pause(500);
    shoot("2_directory");

    // The new directory comes selected: its check box lets it go, the videos' boxes take them.
    clickAt(331, 200);
    pause(200);
    clickAt(330, 363);
    pause(200);
    clickAt(466, 363);
    pause(300);
    shoot("3_selected");
    // Both go with the one dragged onto the directory, and the drop shows the directory.
    drag(279, 330, 279, 176);
    pause(500);
    shoot("4_moved");

    // game_1's context menu: "Move to trash", then "Yes".
    clickAt(279, 340, 3);
    pause(400);
    shoot("5_menu");
    clickAt(355, 692);
    pause(400);
    shoot("6_question");
    clickAt(705, 482);
    pause(500);
    shoot("7_trashed");
    quit();

    // Closed: the rows and the stored tree say where each video is.
    struct Row {
        std::string name;
        i64 dir;
    };
    auto rows = [this] {
        SQLite::Database db(workspaceDb());
        SQLite::Statement statement(db, "SELECT name, dir_id FROM media ORDER BY id");
        std::vector<Row> out;
        while (statement.executeStep())
            out.push_back({statement.getColumn(0).getString(), statement.getColumn(1).getInt64()});
        return out;
    };
    const std::vector<Row> stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "game_1");
    EXPECT_EQ(stored[1].name, "game_2");
    EXPECT_NE(stored[0].dir, stored[1].dir);
    EXPECT_NE(stored[1].dir, 0) << "game_2 stays in the new directory";
    {
        SQLite::Database db(workspaceDb());
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM media_trashcan").getInt(), 1);
    }
    for (const std::string& video : videos) EXPECT_TRUE(std::filesystem::exists(video)) << "files stay on disk";

    // Started again: the workspace opens from the welcome screen's list.
    ASSERT_NO_FATAL_FAILURE(program_.start());
    shoot("8_welcome");
    clickAt(746, 474);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Switching to category: wizard"));
    clickAt(220, 871);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Switching to category: mediaList"));
    pause(1000);
    shoot("9_reopened");
    // The trash's node in the tree: the trashed video is there, with its picture.
    clickAt(91, 167);
    // Its picture loads in the background: look again until it shows.
    auto trashShowsPicture = [](const Image& picture) {
        return apptest::pixelShare(picture, 210, 100, 790, 560, colourful) > 0.01;
    };
    EXPECT_TRUE(trashShowsPicture(apptest::grabScreenUntil(
        std::string(test_paths::testOutputDir()) + "/media_list_organise_xvfb_10_trash.png", trashShowsPicture)));
    const std::string log = apptest::newestProgramLog(program_.dataHome());
    EXPECT_EQ(log.find("Auto-removing trashed media"), std::string::npos) << "a fresh trash keeps its media";
    quit();
}

}  // namespace
