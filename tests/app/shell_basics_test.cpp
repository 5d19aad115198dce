// The shell's small pieces: the command line, the GUI scale arithmetic, the one-shot timers,
// what counts as a workspace and the pruning of old log files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "app/gui_scale.h"
#include "app/program.h"
#include "app/timer_list.h"
#include "app/version.h"
#include "app_test_support.h"
#include "util/log.h"
#include "util/user_data.h"

namespace {

using apptest::TempDir;

app::CommandLineOutcome parse(std::vector<const char*> args, app::CommandLineOptions& options, std::string& out,
                              std::string& err) {
    args.insert(args.begin(), "orvanta");
    std::ostringstream o, e;
    const app::CommandLineOutcome outcome =
        app::parseCommandLine(static_cast<int>(args.size()), args.data(), options, o, e);
    out = o.str();
    err = e.str();
    return outcome;
}

TEST(CommandLine, VersionPrintsTheVersionAndEndsWithSuccess) {
    for (const char* flag : {"--version", "-v"}) {
        app::CommandLineOptions options;
        std::string out, err;
        const app::CommandLineOutcome outcome = parse({flag}, options, out, err);
        EXPECT_FALSE(outcome.run);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(out, "1.11.26\n");
        EXPECT_TRUE(err.empty());
    }
    EXPECT_EQ(app::bannerLine(), "Orvanta by Tamrova - 1.11.26 (x86_64)");
}

TEST(CommandLine, UnknownOptionFailsWithTheParsersMessageOnStandardError) {
    app::CommandLineOptions options;
    std::string out, err;
    const app::CommandLineOutcome outcome = parse({"--skip-updater", "--no-such-option"}, options, out, err);
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(err.find("--no-such-option"), std::string::npos) << err;
    EXPECT_EQ(err.back(), '\n');
    EXPECT_TRUE(out.empty());
}

TEST(CommandLine, FlagsAreSetOnlyWhenGiven) {
    app::CommandLineOptions options;
    std::string out, err;
    ASSERT_TRUE(parse({"--skip-updater", "--force-update"}, options, out, err).run);
    EXPECT_TRUE(options.skipUpdater);
    EXPECT_TRUE(options.forceUpdate);
    EXPECT_FALSE(options.disableAutoSkip);
    EXPECT_FALSE(options.restartTest);
    EXPECT_FALSE(options.curlVerbose);

    app::CommandLineOptions none;
    ASSERT_TRUE(parse({}, none, out, err).run);
    EXPECT_FALSE(none.skipUpdater || none.forceUpdate || none.disableAutoSkip || none.restartTest || none.curlVerbose);
}

TEST(GuiScale, RoundsToFiftiethsAndClamps) {
    struct Case {
        float in;
        float expected;
    };
    for (const Case c : {Case{1.234f, 1.24f}, Case{1.1f, 1.1f}, Case{0.45f, 0.5f}, Case{0.5f * 0.9f, 0.5f},
                         Case{3.9f * 1.1f, 4.0f}, Case{9.0f, 4.0f}, Case{0.0f, 0.5f}}) {
        EXPECT_FLOAT_EQ(app::normalizeGuiScale(c.in), c.expected) << c.in;
    }
    EXPECT_EQ(app::guiScaleText(app::normalizeGuiScale(1.0f * app::kZoomInFactor)), "1.100000");
    EXPECT_EQ(app::guiScaleText(1.0f), "1.000000");
    EXPECT_FLOAT_EQ(app::parseGuiScale("1.240000"), 1.24f);
    EXPECT_FLOAT_EQ(app::parseGuiScale("not a number"), 0.0f);
    EXPECT_FLOAT_EQ(app::zoomResetScale(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(app::zoomResetScale(2.0f), 2.0f);
}

TEST(EffectiveFps, ZeroHoldsTheDefaultLimitInsteadOfSpinning) {
    EXPECT_EQ(app::effectiveFps(0), app::kUnlimitedFps);
    EXPECT_EQ(app::effectiveFps(60), 60);
    // Only the low 16 bits are read; they are 0 here too.
    EXPECT_EQ(app::effectiveFps(0x10000), app::kUnlimitedFps);
}

TEST(TimerList, RunsInDueOrderAndDropsTimersOfEndedScopes) {
    app::TimerList timers;
    std::vector<int> order;
    WatcherMaster scope;
    auto closed = std::make_unique<WatcherMaster>();
    timers.add(scope, [&] { order.push_back(1000); }, 1000, 0);
    timers.add(scope, [&] { order.push_back(100); }, 100, 0);
    timers.add(*closed, [&] { order.push_back(-1); }, 50, 0);
    timers.add(scope, [&] {
        order.push_back(500);
        // Added while running and already due: runs in the same pass.
        timers.add(scope, [&] { order.push_back(0); }, 0, 500);
    }, 500, 0);
    closed.reset();

    EXPECT_EQ(timers.runDue(99), 0u);
    EXPECT_EQ(timers.runDue(500), 3u);
    EXPECT_EQ(order, (std::vector<int>{100, 500, 0}));
    timers.runDue(1000);
    EXPECT_EQ(order.back(), 1000);
    EXPECT_EQ(timers.size(), 0u);
}

TEST(WorkspacePath, OnlyADirectoryWithItsDatabaseOrTheDatabaseFileCounts) {
    TempDir dir;
    const std::string workspace = dir.path() + "/season";
    const std::string empty = dir.path() + "/empty";
    std::filesystem::create_directories(workspace);
    std::filesystem::create_directories(empty);
    std::ofstream(workspace + "/workspace.db") << "x";
    std::ofstream(dir.path() + "/match.mp4") << "x";

    EXPECT_TRUE(app::isWorkspacePath(workspace));
    EXPECT_TRUE(app::isWorkspacePath(workspace + "/"));
    EXPECT_TRUE(app::isWorkspacePath(workspace + "/workspace.db"));
    EXPECT_FALSE(app::isWorkspacePath(empty));
    EXPECT_FALSE(app::isWorkspacePath(dir.path() + "/missing"));
    // Any other file is not a workspace (a video would otherwise "open" and enter the recent list).
    EXPECT_FALSE(app::isWorkspacePath(dir.path() + "/match.mp4"));
}

TEST(LogFiles, StartUpKeepsTheTenNewestAndNeverTouchesDirectories) {
    TempDir dir;
    const std::string logs = dir.path() + "/.logs";
    std::filesystem::create_directories(logs + "/keep_me");
    const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(100);
    for (int i = 0; i < 12; ++i) {
        const std::string path = logs + "/log_" + std::to_string(100 + i) + ".log";
        std::ofstream(path) << i;
        std::filesystem::last_write_time(path, base + std::chrono::hours(i));
    }
    const std::string newFile = prepareLogFileIn(logs);
    log::setFilePath(std::nullopt);

    EXPECT_FALSE(std::filesystem::exists(logs + "/log_100.log"));
    EXPECT_FALSE(std::filesystem::exists(logs + "/log_101.log"));
    for (int i = 2; i < 12; ++i) EXPECT_TRUE(std::filesystem::exists(logs + "/log_" + std::to_string(100 + i) + ".log"));
    EXPECT_TRUE(std::filesystem::is_directory(logs + "/keep_me"));
    EXPECT_TRUE(newFile.starts_with(logs + "/log_")) << newFile;
    EXPECT_TRUE(newFile.ends_with("Z.log")) << newFile;
}

}  // namespace
