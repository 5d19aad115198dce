#include "program/updater/launcher_frame.h"

#include <fmt/format.h>

#include <limits>

#include "program/updater/build_info.h"
#include "program/updater/launcher_actions.h"
#include "program/updater/release_channel.h"
#include "program/updater/service_address.h"
#include "program/updater/update_requests.h"
#include "util/log.h"

namespace updater {

namespace {

// "Launch program" appears once the check has had two seconds (at 30 frames per second).
constexpr int kLaunchButtonFrame = 61;
constexpr int kFramesPerSecond = 30;

}  // namespace

LauncherScreen currentScreen(const Launcher& launcher) {
    if (launcher.showChangelog) return LauncherScreen::Changelog;
    if (launcher.crashed) return LauncherScreen::Crash;
    return LauncherScreen::Update;
}

void beginLauncherFrame(Launcher& launcher) {
    launcher.queue->process(std::numeric_limits<u32>::max());
    ++launcher.frame;
}

void closeLauncherWindow(Launcher& launcher) {
    launcher.quit = true;
    launcher.abort = true;
    launcher.done = true;
    launcher.downloading = false;
}

UpdateScreen updateScreenFrame(Launcher& launcher) {
    UpdateScreen screen;
    screen.offeredUrl = launcher.offeredUrl;
    if (launcher.downloading) {
        screen.controls = UpdateControls::Downloading;
        screen.progress = launcher.progress;
        screen.showProgressBar = launcher.progress > 0;
        return screen;
    }
    if (launcher.updateAvailable) {
        screen.controls = UpdateControls::Offer;
        screen.installLabel = launcher.branchQuestion ? "Yes, please!" : "Update software";
        screen.showChangelogButton = !launcher.branchQuestion;
        screen.skipLabel = launcher.branchQuestion ? "No, don't remind me again" : "Skip";
        if (launcher.countdown > 0) {
            --launcher.countdown;
            screen.skipLabel += fmt::format(" ({}s)", launcher.countdown / kFramesPerSecond + 1);
            screen.skipWaiting = true;
        }
        if (launcher.force) startDownload(launcher);
        return screen;
    }
    if (launcher.readyToInstall) {
        screen.controls = UpdateControls::ReadyToInstall;
        if (launcher.force) installUpdate(launcher);
        return screen;
    }
    if (launcher.frame >= kLaunchButtonFrame) screen.controls = UpdateControls::Launch;
    return screen;
}

void pressInstall(Launcher& launcher) {
    if (launcher.updateAvailable && !launcher.downloading) startDownload(launcher);
}

void pressShowChangelog(Launcher& launcher) { launcher.showChangelog = true; }

void pressSkip(Launcher& launcher, const UpdateScreen& screen) {
    if (screen.skipWaiting || launcher.countdown > 0) return;
    launcher.launch = true;
    launcher.done = true;
    writeBranch(launcher.environment.dataDir, kBuildChannel);
}

void pressCancelDownload(Launcher& launcher) {
    launcher.status = "Download aborted";
    launcher.abort = true;
    launcher.downloading = false;
    launcher.updateAvailable = false;
    // A cancelled forced update must not start again on the next frame.
    launcher.force = false;
}

void pressRestart(Launcher& launcher) {
    if (launcher.readyToInstall) installUpdate(launcher);
}

void pressLaunch(Launcher& launcher) {
    launcher.launch = true;
    launcher.done = true;
}

void pressOpenOfferedUrl(Launcher& launcher) {
    const std::string url = std::exchange(launcher.offeredUrl, {});
    if (isHttpsUrl(url) && launcher.environment.openUrl) launcher.environment.openUrl(url);
}

void pressDismissOfferedUrl(Launcher& launcher) { launcher.offeredUrl.clear(); }

void changelogScreenFrame(Launcher& launcher) {
    if (!launcher.changelogText.empty()) return;
    launcher.changelogText = "Downloading changelog from the server...";
    const bool sent = requestChangelog(launcher.queue, launcher.watcherMaster, launcher.environment.serviceAddress,
                                       [&launcher](std::string text) { launcher.changelogText = std::move(text); });
    if (!sent) launcher.changelogText = "Failed to connect or invalid response";
}

CrashScreen crashScreenFrame(const Launcher& launcher) {
    CrashScreen screen;
    screen.showReportBug = isHttpsUrl(launcher.environment.reportBugUrl);
    const bool service = hasService(launcher.environment.serviceAddress);
    switch (launcher.crashReport) {
        case CrashReportState::NotSent:
            screen.showSendReport = service;
            break;
        case CrashReportState::Sending:
            screen.reportStatus = "Sending crash report...";
            break;
        case CrashReportState::Sent:
            screen.reportStatus = "Crash report sent.";
            break;
        case CrashReportState::Failed:
            screen.reportStatus = "The crash report could not be sent.";
            screen.showSendReport = service;
            break;
    }
    return screen;
}

void pressReportBug(Launcher& launcher) {
    const std::string& url = launcher.environment.reportBugUrl;
    if (isHttpsUrl(url) && launcher.environment.openUrl) launcher.environment.openUrl(url);
}

void pressSendCrashReport(Launcher& launcher) { sendCrashReport(launcher); }

void pressContinue(Launcher& launcher) { launcher.crashed = false; }

void pressExit(Launcher& launcher) {
    launcher.quit = true;
    launcher.done = true;
}

}  // namespace updater
