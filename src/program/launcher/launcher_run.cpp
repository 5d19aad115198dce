#include <SDL.h>

#include "program/launcher/launcher_window.h"
#include "program/updater/gradual_release.h"
#include "program/updater/launcher_actions.h"
#include "program/updater/launcher_frame.h"
#include "program/updater/program_files.h"
#include "program/updater/service_address.h"
#include "util/error.h"
#include "util/frame_limiter.h"
#include "util/log.h"
#include "util/sdl/video.h"

namespace updater {

namespace {

constexpr u16 kLauncherFps = 30;

}  // namespace

void runLauncherWindow(Launcher& launcher, LauncherWindow& window) {
    launcher.countdown = 120;
    if (launcher.done) return;
    FrameLimiter limiter;
    while (!launcher.done) {
        limiter.begin(kLauncherFps);
        beginLauncherFrame(launcher);
        window.handleEvents(launcher);
        window.drawFrame(launcher);
        limiter.wait();
    }
}

LaunchResult run(bool autoSkip, bool force, LauncherEnvironment environment) {
    Launcher launcher(std::move(environment));
    loadGradualReleaseIndex(launcher.environment.dataDir);
    applyStartOptions(launcher, autoSkip, force);
    readCrashLog(launcher);

    if (!hasService(launcher.environment.serviceAddress)) {
        // No update service: nothing to ask, nothing to send; the program starts at once.
        if (launcher.crashed) log::write(log::Warn, "The previous run crashed:\n{}", launcher.crashTrace);
        return {true, false};
    }

    if (!sdl::isVideoInitialized()) sdl::initVideo();
    std::string error;
    uniqptr<LauncherWindow> window = LauncherWindow::create(launcher.crashed, false, error);
    if (!window) {
        showErrorMessage("Critical error: %s", error.c_str());
        // The program's own window may still work; the update check waits for the next start.
        return {true, false};
    }
    cleanUpAfterUpdate(launcher.environment.executableDir);
    startUpdateCheck(launcher);
    runLauncherWindow(launcher, *window);
    return launcher.result();
}

}  // namespace updater
