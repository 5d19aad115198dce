// The new-project wizard as a new user meets it: `orvanta --skip-updater` on an X server with a
// window manager, clicked and typed at with xdotool. The default workspace opens into the wizard
// (the home screen while "enter_wizard_by_default" is on, as it is at first), the preferences open
// over it and close again, a player layout is made there by name and opened in its editor, and
// the program is asked to end and answers yes. The workspace, read after the program has ended,
// holds that one player layout. A user who imported a video earlier chooses it for a static
// drawing in the select-media dialog and lands in the frame selector. Screenshots go to build/test-output/wizard_xvfb_*.png. Runs only
// where the build's CTest entry starts it under xvfb-run (label gl), on a 1600 x 900 screen: the
// points below are where the main window puts its controls there.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app_test_support.h"
#include "program_process.h"
#include "screen_probe.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace_cleanup.h"
#include "workspace/workspace_test_support.h"

namespace {

// The wizard's controls on the 1600 x 900 screen.
constexpr int NewProjectX = 370;
constexpr int NewProjectY = 193;
constexpr int KindsX = 409;
constexpr int KindsY = 159;
constexpr int PlayerLayoutX = 296;
constexpr int PlayerLayoutY = 298;
constexpr int NameX = 409;
constexpr int NameY = 222;
constexpr int CreateX = 349;
constexpr int CreateY = 265;
constexpr int KindX = 286;
constexpr int StaticDrawingY = 214;
// The source buttons of a video kind, under the dropdown.
constexpr int SourceX = 409;
constexpr int UseImportedY = 242;
// The wizard's clips tab.
constexpr int ClipsTabX = 1168;
constexpr int ClipsTabY = 126;
// The first cell of the select-media dialog's list.
constexpr int VideoCellX = 690;
constexpr int VideoCellY = 340;
// The frame selector's "Begin at this moment".
constexpr int BeginX = 146;
constexpr int BeginY = 788;
// An empty spot of the wizard, below the source buttons.
constexpr int BlankX = 409;
constexpr int BlankY = 500;

using apptest::newestProgramLog;
using apptest::startProcess;
using apptest::waitForExit;
using apptest::xdotool;

class WizardOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void click(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "click", "1"});
        pause(400);
    }
    void shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/wizard_xvfb_" + name + ".png";
        EXPECT_EQ(apptest::grabScreen(shot), 0);
    }
    // Waits until the program's log has switched to the category.
    bool switchedTo(const std::string& dataHome, const std::string& category) {
        const std::string needle = "Switching to category: " + category + "\n";
        for (int i = 0; i < 600; ++i) {
            if (newestProgramLog(dataHome).find(needle) != std::string::npos) return true;
            pause(100);
        }
        return false;
    }
};

TEST_F(WizardOnXvfb, ThePlayerLayoutMadeInTheWizardIsOpenedAndKept) {
    apptest::TempDir dir;
    apptest::ProgramOnXServer program(dir.path());
    ASSERT_NO_FATAL_FAILURE(program.start());
    const std::string dataHome = program.dataHome();

    click(400, 380);  // the welcome screen's default workspace, first of the four buttons
    ASSERT_TRUE(switchedTo(dataHome, "wizard")) << newestProgramLog(dataHome);
    pause(500);
    shoot("home");
    // Its preferences button opens the preferences over it; their close button leaves the wizard.
    click(508, 784);
    pause(400);
    shoot("preferences");
    click(1290, 146);
    click(NewProjectX, NewProjectY);
    click(KindsX, KindsY);  // the list of project kinds
    shoot("kinds");
    click(PlayerLayoutX, PlayerLayoutY);
    shoot("create");
    click(NameX, NameY);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "60", "Formation 4-4-2"});
    pause(300);
    shoot("named");
    click(CreateX, CreateY);
    ASSERT_TRUE(switchedTo(dataHome, "playerLayout")) << newestProgramLog(dataHome);
    pause(700);
    shoot("player_layout");

    // With a workspace open the program asks before it exits: yes.
    program.requestQuit();
    ASSERT_TRUE(apptest::waitForProgramLog(program.dataHome(), "Message box: Do you really want to exit?"));
    shoot("exit_question");
    click(705, 482);
    EXPECT_TRUE(WIFEXITED(program.waitForProgram()));
    program.stop();

    ws_test::FakeHost host;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dataHome + "/tamrova/orvanta/default_workspace");
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    const std::vector<MediaDescription> layouts = workspace::mediaListByType(*ws, media::Type::player_layout);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].name, "Formation 4-4-2");
}

// A user who imported a match video earlier starts a static drawing of it: the static drawing
// kind, "use an imported video", the video in the dialog; the static drawing's frame selector
// shows it in the player, ready for the moment to be confirmed.
TEST_F(WizardOnXvfb, AnImportedVideoIsChosenForAStaticDrawing) {
    apptest::TempDir dir;
    const std::string video = test_media::generate(
        {"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=2", "-pix_fmt", "yuv420p", "-c:v", "mpeg4", "-f",
         "mp4"},
        "mp4");
    ASSERT_FALSE(video.empty()) << "ffmpeg cannot generate the test video";

    apptest::ProgramOnXServer program(dir.path());
    const std::string dataHome = program.dataHome();
    const std::string workspaceDir = dataHome + "/tamrova/orvanta/default_workspace";
    {
        // The earlier import: the default workspace with the video in it.
        std::filesystem::create_directories(workspaceDir);
        ws_test::FakeHost host;
        Shared<Workspace> ws = workspace::makeWorkspace(&host, workspaceDir);
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        Shared<media::File> file = workspace::createFileMedia(*ws, {}, false);
        // Stored with its kind, as an import through the program stores it (the test's host probes
        // nothing): the select-media dialog lists videos only and reads the kind from the row.
        file->setFileType(media::FileType::video);
        ASSERT_TRUE(file->setPath(video));
        file->setName("Match");
        file->setDirectory(ws->rootDirectory());
        WatcherMaster scope;
        ASSERT_TRUE(ws_test::run(*ws, workspace::mediaSave(*ws, scope, file, {})).ok());
        ws_test::run(*ws, workspace::cleanup(*ws, scope));
    }
    ASSERT_NO_FATAL_FAILURE(program.start());

    click(400, 380);  // the default workspace
    ASSERT_TRUE(switchedTo(dataHome, "wizard")) << newestProgramLog(dataHome);
    pause(500);
    click(ClipsTabX, ClipsTabY);
    pause(500);
    shoot("clips");
    click(NewProjectX, NewProjectY);
    click(KindsX, KindsY);
    click(KindX, StaticDrawingY);
    click(BlankX, BlankY);  // the closing list of kinds takes the next press
    shoot("static_drawing_sources");
    click(SourceX, UseImportedY);
    // The dialog lists the media in the background: wait until the video's cell shows its picture.
    auto cellShowsPicture = [](const Image& picture) {
        return apptest::pixelShare(picture, VideoCellX - 40, VideoCellY - 25, VideoCellX + 40, VideoCellY + 25,
                                   [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 80; }) >
               0.2;
    };
    EXPECT_TRUE(cellShowsPicture(apptest::grabScreenUntil(
        std::string(test_paths::testOutputDir()) + "/wizard_xvfb_select_video.png", cellShowsPicture)));
    click(VideoCellX, VideoCellY);
    ASSERT_TRUE(switchedTo(dataHome, "staticDrawing")) << newestProgramLog(dataHome);
    pause(1000);
    shoot("static_drawing");
    // "Begin at this moment" hands the frame to the category.
    click(BeginX, BeginY);
    pause(500);
    EXPECT_NE(newestProgramLog(dataHome).find("Static drawing: no drawing card to open on the chosen frame"),
              std::string::npos);

    program.requestQuit();
    ASSERT_TRUE(apptest::waitForProgramLog(program.dataHome(), "Message box: Do you really want to exit?"));
    click(705, 482);  // yes, exit
    EXPECT_TRUE(WIFEXITED(program.waitForProgram()));
    program.stop();
}

}  // namespace
