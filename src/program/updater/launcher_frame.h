#pragma once
// The launcher's frame logic without drawing: which screen shows, which controls the update screen
// has this frame and with which labels, and what each button does. The window draws what these
// functions describe and calls the press functions for the buttons the user pressed; tests call
// the same functions frame by frame.

#include <string>

#include "program/updater/launcher.h"

namespace updater {

enum class LauncherScreen { Update, Crash, Changelog };

// The changelog covers either screen while open; the crash screen comes before the update screen.
LauncherScreen currentScreen(const Launcher& launcher);

// Start of a frame: runs what requests and the worker posted, and counts the frame.
void beginLauncherFrame(Launcher& launcher);

// The window was closed: stop everything and end with quit.
void closeLauncherWindow(Launcher& launcher);

// ---- update screen ----

enum class UpdateControls { None, Downloading, Offer, ReadyToInstall, Launch };

struct UpdateScreen {
    UpdateControls controls = UpdateControls::None;
    // Downloading: the bar shows only while the fraction is positive.
    bool showProgressBar = false;
    float progress = 0;
    // Offer: "Update software", or "Yes, please!" for a channel change.
    std::string installLabel;
    bool showChangelogButton = false;
    // "Skip" (or "No, don't remind me again"), with " (4s)" while the countdown runs.
    std::string skipLabel;
    // The skip button is drawn faint and does nothing yet.
    bool skipWaiting = false;
    // A page the service suggested, to be opened only if the user agrees.
    std::string offeredUrl;
};

// Decides this frame's controls. While an update is offered the skip countdown advances by one
// frame; a forced launcher starts the download, and installs once the update is ready.
UpdateScreen updateScreenFrame(Launcher& launcher);

void pressInstall(Launcher& launcher);
void pressShowChangelog(Launcher& launcher);
// Works once the countdown has run out (not in a frame that still showed it): launches and sets
// the channel back to "release".
void pressSkip(Launcher& launcher, const UpdateScreen& screen);
void pressCancelDownload(Launcher& launcher);
void pressRestart(Launcher& launcher);
void pressLaunch(Launcher& launcher);
void pressOpenOfferedUrl(Launcher& launcher);
void pressDismissOfferedUrl(Launcher& launcher);

// ---- changelog screen ----

// Asks the service for the changelog the first time the view shows with an empty text.
void changelogScreenFrame(Launcher& launcher);

// ---- crash screen ----

inline constexpr const char* kCrashApology =
    "There was a serious error in the software (or system/drivers) and it needed to be closed. We are sorry for the "
    "inconvenience. If the problem persists, please contact us. Bug reports are highly appreciated!";

struct CrashScreen {
    bool showReportBug = false;
    // The user may send the trace; nothing is sent unless they press the button.
    bool showSendReport = false;
    // "Sending crash report...", "Crash report sent." or "The crash report could not be sent.";
    // empty before the user chose.
    std::string reportStatus;
};

CrashScreen crashScreenFrame(const Launcher& launcher);

void pressReportBug(Launcher& launcher);
void pressSendCrashReport(Launcher& launcher);
// Leaves the crash screen for the update screen.
void pressContinue(Launcher& launcher);
// Ends the application without starting the program.
void pressExit(Launcher& launcher);

}  // namespace updater
