// The media list as a new user meets it: `orvanta --skip-updater` with an empty user directory on
// an X server with a window manager, clicked with xdotool. A new workspace is made on the
// welcome screen, the Media category opened from the bottom bar; its empty list says so, and the
// "Import files" button of the top panel asks a fake zenity on PATH, which answers with three
// generated videos. Three cells with thumbnails show up: build/test-output/media_list_xvfb.png.
// Runs only where the build's CTest entry starts it under xvfb-run (label gl).

#include <gtest/gtest.h>

#include <sys/stat.h>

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

class MediaListOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void clickAt(int x, int y) {
        apptest::xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    }
    Image shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/" + name + ".png";
        return apptest::grabScreenImage(shot);
    }
    // Saturated colour: the bars of the test pattern, not the grey or black of the card.
    static bool colourful(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 80; }
    static bool lit(int r, int g, int b) { return r + g + b > 150; }

    apptest::TempDir dir_;
    // Declared after the directory it runs in, so it ends first.
    apptest::ProgramOnXServer program_{dir_.path()};
};

TEST_F(MediaListOnXvfb, ImportButtonBringsThreeVideosWithThumbnails) {
    // Three matches of two seconds, each its own colouring of the test pattern.
    std::vector<std::string> videos;
    for (const char* hue : {"0", "120", "240"}) {
        const std::string made = test_media::generate(
            {"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=2", "-vf", std::string("hue=h=") + hue,
             "-pix_fmt", "yuv420p", "-c:v", "mpeg4", "-f", "mp4"},
            "mp4");
        ASSERT_FALSE(made.empty()) << "ffmpeg cannot generate the test videos";
        videos.push_back(dir_.path() + "/match_" + std::to_string(videos.size() + 1) + ".mp4");
        std::filesystem::copy_file(made, videos.back());
    }
    // The desktop's file dialog: a zenity that notes its arguments and picks the three videos.
    const std::string bin = dir_.path() + "/bin";
    std::filesystem::create_directories(bin);
    {
        std::ofstream tool(bin + "/zenity");
        tool << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << dir_.path() << "/zenity_args.txt'\n";
        for (const std::string& video : videos) tool << "printf '%s\\n' '" << video << "'\n";
    }
    ::chmod((bin + "/zenity").c_str(), 0755);
    program_.extraEnv = {"PATH=" + bin + ":" +
                         std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    ASSERT_NO_FATAL_FAILURE(program_.start());

    // "New workspace" on the welcome screen, its name and Enter, then the Media cell of the bottom
    // bar (a new user's workspace opens in the wizard).
    clickAt(696, 397);  // "New workspace", second of the four buttons
    pause(300);
    EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess({"xdotool", "type", "--delay", "40", "Match A"}, {}, {}))), 0);
    EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess({"xdotool", "key", "Return"}, {}, {}))), 0);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Switching to category: wizard"));
    clickAt(220, 871);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Switching to category: mediaList"))
        << apptest::newestProgramLog(program_.dataHome());

    // The list pane (right of the directory tree) of an empty workspace is not plain black: it
    // says that the directory is empty.
    constexpr int ListLeft = 205, ListTop = 100, ListRight = 795, ListBottom = 450;
    const Image empty = shoot("media_list_xvfb_empty");
    EXPECT_GT(apptest::pixelShare(empty, ListLeft, ListTop, ListRight, ListBottom, lit), 0.005);

    // The top panel's "Import files", right of the workspace name.
    clickAt(489, 39);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Queried media type", 3));
    // Thumbnails render on the worker pool after the cells are drawn: look until all three show.
    clickAt(1300, 650);
    auto cellShowsPicture = [](const Image& picture, int cell) {
        const int left = 220 + cell * 136;
        return apptest::pixelShare(picture, left, 146, left + 116, 200, colourful) > 0.3;
    };
    const Image list = apptest::grabScreenUntil(
        std::string(test_paths::testOutputDir()) + "/media_list_xvfb.png", [&](const Image& picture) {
            return cellShowsPicture(picture, 0) && cellShowsPicture(picture, 1) && cellShowsPicture(picture, 2);
        });
    const std::string zenityArgs = readText(dir_.path() + "/zenity_args.txt");
    EXPECT_NE(zenityArgs.find("--file-selection"), std::string::npos) << zenityArgs;
    EXPECT_NE(zenityArgs.find("--multiple"), std::string::npos) << zenityArgs;

    // Three cells side by side in the Videos section, each showing its coloured thumbnail.
    for (int cell = 0; cell < 3; ++cell) EXPECT_TRUE(cellShowsPicture(list, cell)) << "cell " << cell;
    // The empty-directory text is gone with the cells.
    EXPECT_LT(apptest::pixelShare(list, 240, 300, 780, 440, lit), 0.005);

    // With the workspace open the program asks before it exits: "Yes".
    program_.requestQuit();
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Message box: Do you really want to exit?"));
    clickAt(705, 482);
    pause(1000);
    const int status = program_.stop();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readText(dir_.path() + "/program.txt").substr(0, 4000);
    SQLite::Database db(program_.dataHome() + "/tamrova/orvanta/Match A/workspace.db");
    SQLite::Statement rows(db, "SELECT name FROM media ORDER BY id");
    std::vector<std::string> names;
    while (rows.executeStep()) names.push_back(rows.getColumn(0).getString());
    EXPECT_EQ(names, (std::vector<std::string>{"match_1", "match_2", "match_3"}));
}

}  // namespace
