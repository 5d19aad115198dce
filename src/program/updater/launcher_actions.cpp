#include "program/updater/launcher_actions.h"

#include <fmt/format.h>

#include <cmath>

#include "program/updater/archive_download.h"
#include "program/updater/archive_signature.h"
#include "program/updater/build_info.h"
#include "program/updater/program_files.h"
#include "program/updater/release_channel.h"
#include "program/updater/service_address.h"
#include "program/updater/update_archive.h"
#include "program/updater/update_requests.h"
#include "util/error.h"
#include "util/fs/file.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/log.h"
#include "util/thread_info.h"
#include "util/ticks.h"

namespace updater {

namespace {

// Progress reports are posted no more often than the launcher draws frames.
constexpr u64 kProgressIntervalUs = 1'000'000 / 30;

constexpr std::string_view kUnpackAdvice =
    "Check if you have any instances of Orvanta open. If so, close them. If that doesn't work, restart your computer "
    "or disable any software that may be interfering with its normal operation (such as antivirus programs).";

std::string defaultDownloadQuery() {
    return fmt::format("branch={}&major={}&minor={}&patch={}&name={}", kBuildChannel, kVersionMajor, kVersionMinor,
                       kVersionPatch, kPlatformName);
}

std::string executableName(const Launcher& launcher) {
    return std::string(fs::fileName(launcher.environment.executablePath, true));
}

}  // namespace

void readCrashLog(Launcher& launcher) {
    const std::string path = fmt::format("{}/crash_log.txt", launcher.environment.dataDir);
    File file;
    if (!fs::isRegularFile(path) || !file.open(path, "rb")) return;
    bool error = false;
    uniqdata<unsigned char> bytes = file.readAll(&error);
    file.close();
    launcher.crashTrace.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    fs::removeFile(path);
    launcher.crashed = true;
}

void applyStartOptions(Launcher& launcher, bool autoSkip, bool force) {
    launcher.force = force;
    launcher.autoSkip = autoSkip && !force;
    if (force) launcher.status = "Forcing update...";
}

void applyCheckResult(Launcher& launcher, std::string message, bool forceUpdate, bool updateAvailable, bool canLaunch,
                      std::string downloadQuery) {
    launcher.downloadQuery = std::move(downloadQuery);
    launcher.updateAvailable = updateAvailable;
    launcher.status = std::move(message);
    if (launcher.force || forceUpdate) {
        launcher.force = true;
        launcher.updateAvailable = true;
        if (launcher.downloadQuery.empty()) launcher.downloadQuery = defaultDownloadQuery();
    }
    launcher.launch = canLaunch;
    if (canLaunch && !launcher.crashed && launcher.autoSkip) launcher.done = true;
}

void onCheckAnswer(Launcher& launcher, CheckAnswer answer) {
    if (!answer.offeredUrl.empty()) launcher.offeredUrl = answer.offeredUrl;
    applyCheckResult(launcher, std::move(answer.message), answer.forceUpdate, answer.updateAvailable, answer.canLaunch,
                     std::move(answer.downloadQuery));
}

void onNewestVersion(Launcher& launcher, const std::string& branch, const std::optional<VersionInfo>& version) {
    if (!version) {
        applyCheckResult(launcher, "Failed to check the newest version", false, false, false, "");
        return;
    }
    launcher.branchQuestion = true;
    launcher.countdown = 0;
    launcher.force = false;
    launcher.status = fmt::format("Changing branch from \"{}\" to \"{}\". Proceed?", kBuildChannel, branch);
    launcher.downloadQuery = version->url;
    launcher.updateAvailable = true;
    launcher.launch = false;
}

void startUpdateCheck(Launcher& launcher) {
    const std::string& address = launcher.environment.serviceAddress;
    if (!hasService(address)) {
        launcher.launch = true;
        launcher.done = true;
        return;
    }
    const std::string branch = readBranch(launcher.environment.dataDir);
    if (branch == kBuildChannel) {
        checkForUpdates(launcher.queue, launcher.watcherMaster, address,
                        [&launcher](CheckAnswer answer) { onCheckAnswer(launcher, std::move(answer)); });
    } else {
        getNewest(launcher.queue, launcher.watcherMaster, address, branch,
                  [&launcher, branch](std::optional<VersionInfo> version) {
                      onNewestVersion(launcher, branch, version);
                  });
    }
}

void postStatus(Launcher& launcher, std::string text) {
    launcher.queue->post(launcher.watcherMaster,
                         [&launcher, text = std::move(text)]() mutable { launcher.status = std::move(text); });
}

void showDownloadProgress(Launcher& launcher, i64 received, i64 total) {
    // With no announced total the fraction stays 0, which the screen shows as no bar.
    launcher.progress = total > 0 ? static_cast<float>(static_cast<double>(received) / static_cast<double>(total)) : 0;
    launcher.status = fmt::format("{:.1f} MiB / {} MiB downloaded", std::round(static_cast<double>(received) / 1024 / 102.4) / 10,
                                  total / 1048576);
}

bool onDownloadProgress(Launcher& launcher, i64 total, i64 received) {
    const u64 now = getTicksUs();
    const bool finished = total > 0 && received >= total;
    if (finished || now - launcher.lastProgressPostUs.load() >= kProgressIntervalUs) {
        launcher.lastProgressPostUs = now;
        launcher.queue->post(launcher.watcherMaster,
                             [&launcher, received, total] { showDownloadProgress(launcher, received, total); });
    }
    return !launcher.abort.load();
}

void startDownload(Launcher& launcher) {
    launcher.status = "Downloading Orvanta...";
    launcher.abort = false;
    launcher.downloading = true;
    if (launcher.worker.joinable()) launcher.worker.join();
    launcher.worker = std::thread([&launcher] { download(launcher); });
}

void unpackUpdate(Launcher& launcher, const std::string& archivePath) {
    launcher.unpackDir = fmt::format("{}/{}", launcher.environment.executableDir, kUnpackDirName);
    if (fs::isDirectory(launcher.unpackDir)) fs::removeAll(launcher.unpackDir + "/");
    if (!fs::createDirectory(launcher.unpackDir)) {
        throwErrorText("Cannot create {}: {}", launcher.unpackDir, fs::errorText());
    }
    postStatus(launcher, "Unpacking archive...");
    Expected<std::vector<std::string>> unpacked = unpackArchive(archivePath, launcher.unpackDir);
    if (!unpacked) {
        // Nothing of a refused archive may be installed later.
        fs::removeAll(launcher.unpackDir);
        throwErrorText("Failed to unpack archive: {}\n{}", unpacked.error().message, kUnpackAdvice);
    }
    fs::removeFile(archivePath);
    if (launcher.abort) throwRuntimeError("Download cancelled");
    postStatus(launcher, "Software ready to install");
    launcher.abort = false;
    launcher.downloading = false;
    launcher.readyToInstall = true;
    launcher.updateAvailable = false;
}

void download(Launcher& launcher) {
    setThreadName("Downloader");
    const std::string archivePath = fmt::format("{}/download.zip", fs::normalizePath(launcher.environment.dataDir));
    try {
        if (launcher.environment.dataDir.empty()) throwRuntimeError("Cannot determine save directory");
        Optional<std::string> base = serviceUrl(launcher.environment.serviceAddress, "/updater_server/download");
        if (!base) throwRuntimeError("No update service is configured");
        const std::string url = fmt::format("{}?{}", *base, launcher.downloadQuery);

        Expected<DownloadedArchive> archive = downloadArchive(
            url, archivePath, [&launcher](i64 total, i64 received) { return onDownloadProgress(launcher, total, received); });
        if (!archive) throwRuntimeError(archive.error().message);

        postStatus(launcher, "Downloaded, unpacking...");
        // Downloaded code is never unpacked, let alone run, unless the maker signed it.
        Expected<EmptyType> verified = verifyArchiveSignature(archivePath, archive->signature, launcher.environment.publicKey);
        if (!verified) throwRuntimeError(verified.error().message);
        unpackUpdate(launcher, archivePath);
    } catch (const std::exception& e) {
        fs::removeFile(archivePath);
        const bool cancelled = launcher.abort.load();
        log::write(log::Warn, "Update download failed: {}", e.what());
        postStatus(launcher, cancelled ? std::string("Download cancelled") : fmt::format("Error: {}", e.what()));
    }
}

void installUpdate(Launcher& launcher) {
    launcher.status = "Replacing files";
    const std::string& installDir = launcher.environment.executableDir;
    Expected<ReplacementJournal> journal = replaceFiles(installDir, launcher.unpackDir, executableName(launcher));
    if (!journal) {
        fs::removeAll(launcher.unpackDir);
        launcher.readyToInstall = false;
        launcher.force = false;
        launcher.status = fmt::format("Error: {}", journal.error().message);
        log::write(log::Error, "Update not installed: {}", journal.error().message);
        return;
    }
    log::write(log::Info, "Update installed, starting {}", launcher.environment.executablePath);
    const std::string failure = launcher.environment.relaunch(launcher.environment.executablePath);
    if (failure.empty()) {
        // Only a stand-in returns here: the process now belongs to the new program.
        launcher.relaunched = true;
        launcher.launch = false;
        launcher.done = true;
        return;
    }
    // The new program cannot start: put the old one back so that the installation still works.
    const bool restored = journal->undo();
    fs::removeAll(launcher.unpackDir);
    launcher.readyToInstall = false;
    launcher.force = false;
    launcher.status = fmt::format("Error: {}{}", failure, restored ? "" : "\nSome files could not be restored.");
    log::write(log::Error, "Update not started: {}", failure);
}

void sendCrashReport(Launcher& launcher) {
    if (launcher.crashReport != CrashReportState::NotSent && launcher.crashReport != CrashReportState::Failed) return;
    const bool sending =
        updater::sendCrashReport(launcher.queue, launcher.watcherMaster, launcher.environment.serviceAddress,
                                 launcher.crashTrace, [&launcher](bool sent) {
                                     launcher.crashReport = sent ? CrashReportState::Sent : CrashReportState::Failed;
                                 });
    launcher.crashReport = sending ? CrashReportState::Sending : CrashReportState::Failed;
}

}  // namespace updater
