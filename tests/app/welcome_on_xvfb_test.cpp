// The welcome screen as a new user meets it: `orvanta` with HOME in a temporary directory on an X
// server with a window manager, clicked and typed at with xdotool. A workspace "Match A" is
// created, the media list appears, the home button leads back to the welcome screen, where
// "Match A" is listed (highlighted, as it is open) beside two earlier workspaces, and forgetting it
// hides its directory inside the data directory. Pictures go to build/test-output/. Runs only
// where the build's CTest entry starts it under xvfb-run (label gl).

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include <SQLiteCpp/Database.h>

#include "app_test_support.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "program_process.h"
#include "support/test_paths.h"
#include "util/date.h"

namespace {

using apptest::newestProgramLog;
using apptest::readText;
using apptest::startProcess;
using apptest::waitForExit;
using apptest::xdotool;

namespace fsys = std::filesystem;

// The preferences window's close button on the same screen.
constexpr int PreferencesCloseX = 1290;
constexpr int PreferencesCloseY = 146;
// Where the presets tab's button sits in the preferences window on the 1600 × 900 screen.
constexpr int PresetsTabX = 1046;
constexpr int PresetsTabY = 184;

class WelcomeOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void clickAt(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        pause(300);
    }
    void shoot(const std::string& name) {
        EXPECT_EQ(apptest::grabScreen(std::string(test_paths::testOutputDir()) + "/" + name), 0);
    }
    // How often the program's log names the switch to the category.
    int switchesTo(std::string_view category) {
        const std::string log = newestProgramLog(dataHome_);
        const std::string line = "Switching to category: " + std::string(category) + "\n";
        int count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
    bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            pause(100);
        }
        return done();
    }

    apptest::TempDir dir_;
    // Declared after the directory it runs in, so it ends first.
    apptest::ProgramOnXServer program_{dir_.path()};
    const std::string dataHome_ = program_.dataHome();
    const std::string workspaces_ = dataHome_ + "/tamrova/orvanta";
};

TEST_F(WelcomeOnXvfb, ANewUserCreatesAWorkspaceComesBackAndForgetsIt) {
    // Two workspaces opened before, and the media list as the home after opening one.
    fsys::create_directories(workspaces_);
    {
        PreferencesDb preferences;
        Settings settings;
        ASSERT_TRUE(preferences.open(settings, workspaces_));
        settings.enter_wizard_by_default = false;
        preferences.saveSettings(settings);
        preferences.addLastOpenedWorkspace({workspaces_ + "/Training", {}});
        preferences.addLastOpenedWorkspace({workspaces_ + "/Cup final", Date{2026, 11, 28}});
    }
    ASSERT_NO_FATAL_FAILURE(program_.start());
    shoot("welcome_start.png");

    // "New workspace", the name, Enter: the media list of the new workspace.
    clickAt(696, 397);  // "New workspace", second of the four buttons
    xdotool({"type", "--delay", "40", "Match A"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(waitFor([&] { return switchesTo("mediaList") == 1; })) << newestProgramLog(dataHome_);
    EXPECT_TRUE(fsys::is_regular_file(workspaces_ + "/Match A/workspace.db"));
    pause(500);
    shoot("welcome_media_list.png");

    // The bottom bar's home button.
    clickAt(167, 871);
    ASSERT_TRUE(waitFor([&] { return switchesTo("welcome") == 2; }));
    pause(800);
    shoot("welcome.png");

    // Presets of three kinds in the open workspace, written beside the program.
    {
        SQLite::Database db(workspaces_ + "/Match A/workspace.db", SQLite::OPEN_READWRITE);
        db.exec(
            "INSERT INTO object_states(state_type,object_type,name,data) VALUES"
            "('dynamic_drawing_object','arrow','Red arrow',X'80'),('dynamic_drawing_object','circle','Spotlight',X'80'),"
            "('burnout_text','text','Scoreboard',X'80'),('name_builder','builder','Date and teams',X'80')");
    }
    // PREFERENCES and its first entry: the general tab; then the presets tab.
    clickAt(266, 38);
    clickAt(300, 67);
    pause(400);
    shoot("preferences.png");
    clickAt(PresetsTabX, PresetsTabY);
    pause(400);
    shoot("preferences_states.png");
    clickAt(PreferencesCloseX, PreferencesCloseY);

    // The cog of the first row ("Match A", the open one): its menu, then "Forget workspace".
    clickAt(875, 474);
    shoot("welcome_row_menu.png");
    clickAt(940, 515);
    const std::regex hidden("Match A_hidden_[0-9A-F]{8}");
    auto hiddenNow = [&] {
        for (const auto& entry : fsys::directory_iterator(workspaces_))
            if (std::regex_match(entry.path().filename().string(), hidden)) return true;
        return false;
    };
    const bool forgotten = waitFor(hiddenNow);
    if (!forgotten) {
        // The workspace stayed open: the first request to end asks, the second ends.
        kill(program_.pid(), SIGTERM);
        pause(400);
    }
    ASSERT_TRUE(forgotten);
    EXPECT_FALSE(fsys::exists(workspaces_ + "/Match A"));
    pause(400);
    shoot("welcome_forgotten.png");

    // The workspace closed with the forgetting: the program ends without the exit question.
    const int status = program_.stop();
    EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
