// A moved video found again, as a new user would: `orvanta --skip-updater` on an X server with a
// window manager, clicked with xdotool. A workspace gets one imported video, which is then moved
// into a subfolder behind the program's back. The media list's "Find missing files" button opens
// the finder, which lists the video; its folder button asks a fake zenity on PATH, which answers
// with the folder above the new place. The search finds the file, the path is saved, and the
// video plays again from the media list: build/test-output/missing_media_xvfb_*.png.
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

class MissingMediaOnXvfb : public ::testing::Test {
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
    static bool colourful(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 80; }

    // Screen places (1600 x 900): the top panel's finder button, the finder's folder button and
    // close control from the pointer where the window opens, and the player's picture.
    static constexpr int FinderButtonX = 775;
    static constexpr int ScanButtonDx = 127, ScanButtonDy = 507;
    static constexpr int CloseDx = 791, CloseDy = 40;
    static constexpr int PlayerLeft = 900, PlayerTop = 250, PlayerRight = 1500, PlayerBottom = 600;

    apptest::TempDir dir_;
    apptest::ProgramOnXServer program_{dir_.path()};
};

TEST_F(MissingMediaOnXvfb, AMovedVideoIsFoundInAChosenFolderAndPlaysAgain) {
    const std::string made = test_media::generate({"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=3",
                                                   "-pix_fmt", "yuv420p", "-c:v", "mpeg4", "-f", "mp4"},
                                                  "mp4");
    ASSERT_FALSE(made.empty()) << "ffmpeg cannot generate the test video";
    const std::string video = dir_.path() + "/footage/final.mp4";
    const std::string archive = dir_.path() + "/archive";
    const std::string moved = archive + "/2026/final.mp4";
    std::filesystem::create_directories(dir_.path() + "/footage");
    std::filesystem::create_directories(archive + "/2026");
    std::filesystem::copy_file(made, video);

    // The desktop's dialogs: a file selection answers with the video, a directory selection with
    // the archive folder.
    const std::string bin = dir_.path() + "/bin";
    std::filesystem::create_directories(bin);
    {
        std::ofstream tool(bin + "/zenity");
        tool << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << dir_.path() << "/zenity_args.txt'\n"
             << "for a in \"$@\"; do if [ \"$a\" = --directory ]; then printf '%s\\n' '" << archive
             << "'; exit 0; fi; done\n"
             << "printf '%s\\n' '" << video << "'\n";
    }
    ::chmod((bin + "/zenity").c_str(), 0755);
    program_.extraEnv = {"PATH=" + bin + ":" +
                         std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    ASSERT_NO_FATAL_FAILURE(program_.start());

    // A new workspace and its media list, as the import walk does it.
    clickAt(696, 397);
    pause(300);
    EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess({"xdotool", "type", "--delay", "40", "Cup"}, {}, {}))), 0);
    EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess({"xdotool", "key", "Return"}, {}, {}))), 0);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Switching to category: wizard"));
    clickAt(220, 871);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Switching to category: mediaList"));
    clickAt(489, 39);  // "Import files"
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Queried media type"));
    pause(700);

    // 1. The video moves to a subfolder of the archive.
    std::filesystem::rename(video, moved);

    // 2. "Find missing files" on the top panel, then its folder button.
    shoot("missing_media_xvfb_list");
    clickAt(FinderButtonX, 39);
    pause(800);
    shoot("missing_media_xvfb_finder");
    clickAt(FinderButtonX + ScanButtonDx, 39 + ScanButtonDy);
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "found media absolute path: " + moved))
        << apptest::newestProgramLog(program_.dataHome()).substr(0, 6000);
    pause(500);
    shoot("missing_media_xvfb_found");
    const std::string zenityArgs = readText(dir_.path() + "/zenity_args.txt");
    EXPECT_NE(zenityArgs.find("--directory"), std::string::npos) << zenityArgs;

    // 3. The media plays again from the media list: its cell, with the finder closed.
    clickAt(FinderButtonX + CloseDx, 39 + CloseDy);
    pause(300);
    clickAt(278, 173);
    auto playerShowsPicture = [](const Image& picture) {
        return apptest::pixelShare(picture, PlayerLeft, PlayerTop, PlayerRight, PlayerBottom, colourful) > 0.2;
    };
    EXPECT_TRUE(playerShowsPicture(apptest::grabScreenUntil(
        std::string(test_paths::testOutputDir()) + "/missing_media_xvfb_playing.png", playerShowsPicture)));

    program_.requestQuit();
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Message box: Do you really want to exit?"));
    clickAt(705, 482);
    pause(1000);
    const int status = program_.stop();
    EXPECT_TRUE(WIFEXITED(status));
    SQLite::Database db(program_.dataHome() + "/tamrova/orvanta/Cup/workspace.db");
    SQLite::Statement rows(db, "SELECT COUNT(*) FROM media");
    ASSERT_TRUE(rows.executeStep());
    EXPECT_EQ(rows.getColumn(0).getInt(), 1);
}

}  // namespace
