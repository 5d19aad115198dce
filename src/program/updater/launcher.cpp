#include "program/updater/launcher.h"

#include "program/updater/archive_signature.h"
#include "program/updater/executable_path.h"
#include "program/updater/open_url.h"
#include "util/user_data.h"

namespace updater {

LauncherEnvironment defaultLauncherEnvironment(std::string serviceAddress, std::string reportBugUrl) {
    LauncherEnvironment environment;
    environment.serviceAddress = std::move(serviceAddress);
    environment.reportBugUrl = std::move(reportBugUrl);
    environment.dataDir = getUserDataDir();
    getExecutablePath(environment.executableDir, environment.executablePath);
    environment.publicKey = buildPublicKey();
    environment.openUrl = [](const std::string& url) { return openUrl(url); };
    environment.relaunch = [](const std::string& path) { return relaunchProgram(path); };
    return environment;
}

Launcher::Launcher(LauncherEnvironment environment)
    : environment(std::move(environment)), queue(std::make_shared<EventQueueImpl<>>()) {}

Launcher::~Launcher() {
    abort = true;
    if (worker.joinable()) worker.join();
}

}  // namespace updater
