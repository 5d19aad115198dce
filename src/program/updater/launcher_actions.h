#pragma once
// What the launcher does: read the previous run's crash log, check for updates at start-up,
// apply the answer, download and unpack an update on its worker thread, install it and start the
// new program, and send a crash report when the user asks for it.

#include <optional>
#include <string>
#include <string_view>

#include "program/updater/check_answer.h"
#include "program/updater/launcher.h"
#include "util/optional.h"

namespace updater {

// Takes over "crash_log.txt" of the data directory when there is one: its text becomes
// crashTrace, the file is removed and the crash screen shows. Nothing is sent.
void readCrashLog(Launcher& launcher);

// Sets force and autoSkip from the command line: autoSkip only when not forced. A forced launcher
// says "Forcing update...".
void applyStartOptions(Launcher& launcher, bool autoSkip, bool force);

// Checks the channel of branch.txt: "release" asks whether this version is current, any other
// channel asks for that channel's newest version. Without an update service the program launches
// at once.
void startUpdateCheck(Launcher& launcher);

// Applies an outcome to the launcher state; with canLaunch, autoSkip and no crash screen the
// launcher closes after the current frame.
void applyCheckResult(Launcher& launcher, std::string message, bool forceUpdate, bool updateAvailable, bool canLaunch,
                      std::string downloadQuery);
void onCheckAnswer(Launcher& launcher, CheckAnswer answer);
void onNewestVersion(Launcher& launcher, const std::string& branch, const std::optional<VersionInfo>& version);

// Replaces the status line from any thread (through the launcher's queue).
void postStatus(Launcher& launcher, std::string text);

// Starts the worker thread that downloads, verifies and unpacks the update.
void startDownload(Launcher& launcher);
// The worker's body.
void download(Launcher& launcher);
// Unpacks the verified archive into "orvanta_update_temp" beside the executable.
void unpackUpdate(Launcher& launcher, const std::string& archivePath);
// The transfer's progress (worker thread); false stops the transfer.
bool onDownloadProgress(Launcher& launcher, i64 total, i64 received);
// The posted progress report (main thread).
void showDownloadProgress(Launcher& launcher, i64 received, i64 total);

// Moves the unpacked files into place and starts the new program. On any failure the old files
// are restored and the status line tells why; the launcher then offers to launch the old version.
void installUpdate(Launcher& launcher);

// Sends the crash trace to the service once, when the user chose to.
void sendCrashReport(Launcher& launcher);

}  // namespace updater
