// The launcher driven frame by frame without a window and without an update service: what each
// frame offers and what the buttons do.
#include <gtest/gtest.h>

#include <filesystem>

#include "program/updater/launcher.h"
#include "program/updater/launcher_actions.h"
#include "program/updater/launcher_frame.h"
#include "test_support.h"

namespace {

namespace stdfs = std::filesystem;
using namespace updater;

class LauncherModel : public test_support::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        makeLauncher("https://updates.example.org");
    }

    void makeLauncher(std::string address, bool autoSkip = true, bool force = false) {
        launcher.reset();
        LauncherEnvironment environment;
        environment.serviceAddress = std::move(address);
        environment.dataDir = dir();
        environment.executableDir = dir();
        environment.executablePath = dir() + "/Orvanta";
        environment.reportBugUrl = "https://example.org/bugs";
        environment.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        environment.relaunch = [](const std::string&) { return std::string("not in tests"); };
        launcher = std::make_unique<Launcher>(std::move(environment));
        applyStartOptions(*launcher, autoSkip, force);
    }

    // One frame of the update screen, as the window runs it.
    UpdateScreen frame() {
        beginLauncherFrame(*launcher);
        return updateScreenFrame(*launcher);
    }

    void offerUpdate() {
        applyCheckResult(*launcher, "Update available. Current: 1.11.26, Newest: 1.12.0", false, true, false,
                         "branch=release&major=1&minor=12&patch=0&name=linux_x64");
    }

    std::unique_ptr<Launcher> launcher;
    std::vector<std::string> opened;
};

TEST_F(LauncherModel, SkipWaitsFourSecondsThenLaunchesOnTheReleaseChannel) {
    test_support::writeFile(dir_ / "branch.txt", "beta");
    offerUpdate();

    UpdateScreen first = frame();
    EXPECT_EQ(first.controls, UpdateControls::Offer);
    EXPECT_EQ(first.installLabel, "Update software");
    EXPECT_TRUE(first.showChangelogButton);
    EXPECT_EQ(first.skipLabel, "Skip (4s)");
    EXPECT_TRUE(first.skipWaiting);
    pressSkip(*launcher, first);
    EXPECT_FALSE(launcher->done) << "the skip button does nothing while it counts down";

    std::vector<UpdateScreen> frames{first};
    for (int i = 2; i <= 120; ++i) frames.push_back(frame());
    EXPECT_EQ(frames[29].skipLabel, "Skip (4s)");
    EXPECT_EQ(frames[30].skipLabel, "Skip (3s)");
    EXPECT_EQ(frames[90].skipLabel, "Skip (1s)");
    EXPECT_EQ(frames[119].skipLabel, "Skip (1s)") << "the 120th frame brings the count to 0";
    pressSkip(*launcher, frames[119]);
    EXPECT_FALSE(launcher->done) << "a press in a frame that still counted is ignored";

    UpdateScreen ready = frame();
    EXPECT_EQ(ready.skipLabel, "Skip");
    EXPECT_FALSE(ready.skipWaiting);
    pressSkip(*launcher, ready);
    EXPECT_TRUE(launcher->done);
    EXPECT_TRUE(launcher->launch);
    EXPECT_FALSE(launcher->quit);
    EXPECT_EQ(test_support::readFile(dir_ / "branch.txt"), "release");
}

TEST_F(LauncherModel, LaunchButtonAppearsFromTheSixtyFirstFrameWhileNoAnswerCame) {
    for (int i = 1; i <= 60; ++i) EXPECT_EQ(frame().controls, UpdateControls::None) << i;
    EXPECT_EQ(frame().controls, UpdateControls::Launch);
    EXPECT_EQ(launcher->status, "Checking for updates...");
    pressLaunch(*launcher);
    EXPECT_EQ(launcher->result().launch, true);
    EXPECT_TRUE(launcher->done);
}

TEST_F(LauncherModel, UpToDateClosesByItselfOnlyWithAutoSkipAndNoCrashScreen) {
    applyCheckResult(*launcher, "Up to date.", false, false, true, "");
    EXPECT_TRUE(launcher->done);
    EXPECT_TRUE(launcher->launch);

    makeLauncher("https://updates.example.org", /*autoSkip=*/false);
    applyCheckResult(*launcher, "Up to date.", false, false, true, "");
    EXPECT_FALSE(launcher->done);
    EXPECT_EQ(launcher->status, "Up to date.");

    makeLauncher("https://updates.example.org");
    test_support::writeFile(dir_ / "crash_log.txt", "trace");
    readCrashLog(*launcher);
    applyCheckResult(*launcher, "Up to date.", false, false, true, "");
    EXPECT_FALSE(launcher->done) << "the crash screen waits for the user";
}

TEST_F(LauncherModel, ForcingUsesTheDefaultQueryAndNeverSkips) {
    makeLauncher("https://updates.example.org", /*autoSkip=*/true, /*force=*/true);
    EXPECT_EQ(launcher->status, "Forcing update...");
    EXPECT_FALSE(launcher->autoSkip);

    makeLauncher("https://updates.example.org");
    applyCheckResult(*launcher, "Update available. Current: 1.11.26, Newest: 1.12.0", /*forceUpdate=*/true, true,
                     false, "");
    EXPECT_TRUE(launcher->force);
    EXPECT_TRUE(launcher->updateAvailable);
    EXPECT_EQ(launcher->downloadQuery, "branch=release&major=1&minor=11&patch=26&name=linux_x64");
}

TEST_F(LauncherModel, ChannelChangeAsksWithoutCountdown) {
    onNewestVersion(*launcher, "beta", VersionInfo{2, 0, 1, "branch=beta&major=2&minor=0&patch=1"});
    EXPECT_EQ(launcher->status, "Changing branch from \"release\" to \"beta\". Proceed?");
    EXPECT_EQ(launcher->downloadQuery, "branch=beta&major=2&minor=0&patch=1");
    const UpdateScreen screen = frame();
    EXPECT_EQ(screen.installLabel, "Yes, please!");
    EXPECT_EQ(screen.skipLabel, "No, don't remind me again");
    EXPECT_FALSE(screen.showChangelogButton);
    EXPECT_FALSE(screen.skipWaiting);

    onNewestVersion(*launcher, "beta", std::nullopt);
    EXPECT_EQ(launcher->status, "Failed to check the newest version");
    EXPECT_FALSE(launcher->updateAvailable);
}

TEST_F(LauncherModel, CancellingADownloadReturnsToTheLaunchChoice) {
    offerUpdate();
    launcher->downloading = true;  // as the worker leaves it after a failed transfer
    launcher->progress = 0;
    UpdateScreen downloading = frame();
    EXPECT_EQ(downloading.controls, UpdateControls::Downloading);
    EXPECT_FALSE(downloading.showProgressBar) << "no bar while the total is unknown";
    launcher->progress = 0.25f;
    EXPECT_TRUE(frame().showProgressBar);

    pressCancelDownload(*launcher);
    EXPECT_EQ(launcher->status, "Download aborted");
    EXPECT_TRUE(launcher->abort);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(frame().controls, UpdateControls::Launch);
}

TEST_F(LauncherModel, CrashScreenShowsTheTraceAndSendsNothingByItself) {
    test_support::writeFile(dir_ / "crash_log.txt", "#0 main\n#1 start");
    readCrashLog(*launcher);
    EXPECT_TRUE(launcher->crashed);
    EXPECT_EQ(launcher->crashTrace, "#0 main\n#1 start");
    EXPECT_FALSE(stdfs::exists(dir_ / "crash_log.txt"));
    EXPECT_EQ(currentScreen(*launcher), LauncherScreen::Crash);

    const CrashScreen screen = crashScreenFrame(*launcher);
    EXPECT_TRUE(screen.showSendReport);
    EXPECT_TRUE(screen.showReportBug);
    EXPECT_EQ(screen.reportStatus, "");
    EXPECT_EQ(launcher->crashReport, CrashReportState::NotSent);

    pressReportBug(*launcher);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/bugs"});

    pressContinue(*launcher);
    EXPECT_EQ(currentScreen(*launcher), LauncherScreen::Update);

    launcher->showChangelog = true;
    EXPECT_EQ(currentScreen(*launcher), LauncherScreen::Changelog);
}

TEST_F(LauncherModel, ExitAndClosingEndWithoutTheProgram) {
    pressExit(*launcher);
    EXPECT_TRUE(launcher->quit);
    EXPECT_TRUE(launcher->done);

    makeLauncher("https://updates.example.org");
    launcher->downloading = true;
    closeLauncherWindow(*launcher);
    EXPECT_TRUE(launcher->quit);
    EXPECT_TRUE(launcher->abort);
    EXPECT_FALSE(launcher->downloading);
}

TEST_F(LauncherModel, OfferedPagesOpenOnlyWhenTheUserAgrees) {
    CheckAnswer answer;
    answer.message = "Up to date.";
    answer.canLaunch = true;
    answer.offeredUrl = "https://example.org/news";
    makeLauncher("https://updates.example.org", /*autoSkip=*/false);
    onCheckAnswer(*launcher, answer);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(frame().offeredUrl, "https://example.org/news");
    pressOpenOfferedUrl(*launcher);
    pressOpenOfferedUrl(*launcher);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/news"});
    EXPECT_EQ(frame().offeredUrl, "");

    launcher->offeredUrl = "https://example.org/other";
    pressDismissOfferedUrl(*launcher);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LauncherModel, WithoutAServiceTheProgramStartsAtOnce) {
    makeLauncher("");
    startUpdateCheck(*launcher);
    EXPECT_TRUE(launcher->done);
    EXPECT_TRUE(launcher->launch);

    test_support::writeFile(dir_ / "crash_log.txt", "trace");
    readCrashLog(*launcher);
    EXPECT_FALSE(crashScreenFrame(*launcher).showSendReport) << "no service, no report";
    pressSendCrashReport(*launcher);
    EXPECT_EQ(launcher->crashReport, CrashReportState::Failed);

    launcher->showChangelog = true;
    changelogScreenFrame(*launcher);
    EXPECT_EQ(launcher->changelogText, "Failed to connect or invalid response");
}

TEST_F(LauncherModel, AFailedInstallationKeepsTheOldProgramAndOffersToLaunchIt) {
    launcher->readyToInstall = true;
    launcher->unpackDir = dir() + "/orvanta_update_temp";  // missing: nothing can be installed
    pressRestart(*launcher);
    EXPECT_FALSE(launcher->readyToInstall);
    EXPECT_EQ(launcher->status.rfind("Error: ", 0), 0u) << launcher->status;
    EXPECT_FALSE(launcher->done);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(frame().controls, UpdateControls::Launch);
}

}  // namespace
