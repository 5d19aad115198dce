#pragma once
// The state of the launcher that runs before the program window: the update check, the offered
// update with its download and installation, the changelog view and the crash screen. The window
// that draws it lives in program/launcher/; everything here is independent of drawing, so that
// the launcher can be driven frame by frame without a window.

#include <atomic>
#include <string>
#include <thread>

#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace updater {

// What the launcher tells start-up: go on to the program, or end (the window was closed).
struct LaunchResult {
    bool launch = false;
    bool quit = false;
};

// Where the launcher works and what it may do to the process. Tests replace the paths and the
// process-level actions.
struct LauncherEnvironment {
    // The update service (see service_address.h); empty: no service.
    std::string serviceAddress;
    // The per-user data directory (branch.txt, updater.json, crash_log.txt, download.zip).
    std::string dataDir;
    // The running executable and its directory (the installation).
    std::string executablePath;
    std::string executableDir;
    // Raw Ed25519 public key that update archives must be signed with.
    std::string publicKey;
    // Page of the "Report bug" button; the button shows only for an https address.
    std::string reportBugUrl;
    // Opens an https address in the browser; called only after the user pressed a button for it.
    Func<bool(const std::string& url)> openUrl;
    // Replaces the process with the program at the path; returns only on failure, with the reason.
    Func<std::string(const std::string& path)> relaunch;
};

// The environment of the real program: the user data directory, the running executable, the
// build's signing key, the browser and exec.
LauncherEnvironment defaultLauncherEnvironment(std::string serviceAddress, std::string reportBugUrl);

enum class CrashReportState { NotSent, Sending, Sent, Failed };

struct Launcher {
    explicit Launcher(LauncherEnvironment environment);
    // Stops a running download and joins its thread; requests still running are cancelled and
    // their callbacks dropped.
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    LauncherEnvironment environment;

    bool launch = false;
    bool quit = false;
    // Close by itself when the check says the program is up to date.
    bool autoSkip = false;
    // Install without asking (command line, or the service's demand).
    bool force = false;
    // The download-and-unpack thread; joined before another starts and when the launcher ends.
    std::thread worker;
    // The crash screen is showing.
    bool crashed = false;
    std::string status = "Checking for updates...";
    // An update or a channel change can be installed.
    std::atomic<bool> updateAvailable{false};
    bool showChangelog = false;
    // The update screen asks about a channel change.
    bool branchQuestion = false;
    std::string changelogText;
    // Frames left before the skip button works.
    int countdown = 120;
    std::atomic<bool> downloading{false};
    std::atomic<bool> readyToInstall{false};
    std::atomic<bool> abort{false};
    std::string unpackDir;
    // The previous run's crash log.
    std::string crashTrace;
    std::string downloadQuery;
    // The frame loop ends after the current frame.
    bool done = false;
    // Download fraction; 0 while the total is unknown.
    float progress = 0;
    // Frames started so far.
    int frame = 0;
    // A page the service suggested; shown as a question until the user opens or dismisses it.
    std::string offeredUrl;
    CrashReportState crashReport = CrashReportState::NotSent;
    // Set when the installation was handed to the new program (only seen when relaunch returns
    // success, i.e. in tests).
    bool relaunched = false;
    // When the last progress report was posted (microseconds of the steady clock).
    std::atomic<u64> lastProgressPostUs{0};

    // Declared last: destroyed first, so no callback of a request outlives the fields above.
    SharedEventQueue queue;
    WatcherMaster watcherMaster;

    LaunchResult result() const { return {launch, quit}; }
};

}  // namespace updater
