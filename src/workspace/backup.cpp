#include "workspace/backup.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "util/fs/filesystem.h"
#include "util/fs/list_directory.h"
#include "util/log.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

constexpr std::string_view kBackupPrefix = "workspace_backup_";

i64 epochSeconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

std::string backupFileName(std::string_view directory, std::chrono::system_clock::time_point time) {
    const std::time_t seconds = static_cast<std::time_t>(epochSeconds(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{}/workspace_backup_{}_{}-{:02}-{:02} {:02}-{:02}-{:02}.db", directory, epochSeconds(time),
                       local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::vector<BackupFile> listBackups(std::string_view directory) {
    std::vector<BackupFile> backups;
    for (const fs::DirectoryEntry& entry : fs::listDirectory(directory)) {
        const std::string_view path = entry.path;
        const std::size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!name.starts_with(kBackupPrefix)) continue;
        u64 time = 0;
        for (char c : name.substr(kBackupPrefix.size())) {
            if (c < '0' || c > '9') break;
            time = time * 10 + static_cast<u64>(c - '0');
        }
        backups.push_back({entry.path, time});
    }
    std::stable_sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) { return a.time > b.time; });
    return backups;
}

}  // namespace workspace

bool Workspace::backupDatabase() {
    log::write(log::Debug, "Creating database backup...");
    const std::string source = fmt::format("{}/workspace.db", path_);
    const std::string target = workspace::backupFileName(path_, now());
    bool failed = false;
    fs::copyFile(source, target, &failed);
    if (!failed) return true;
    // A backup of the same second already exists: it is a copy of the same file when the sizes agree.
    return fs::exists(target) && fs::fileSize(target) == fs::fileSize(source);
}

void Workspace::periodicBackup(std::string_view directory) {
    const i64 nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
    std::vector<workspace::BackupFile> backups = workspace::listBackups(directory);
    while (backups.size() > workspace::kKeptBackups) {
        fs::removeFile(backups.back().path);
        backups.pop_back();
    }
    if (backups.empty()) {
        backupDatabase();
        return;
    }
    const i64 age = nowSeconds - static_cast<i64>(backups.front().time);
    if (age <= workspace::kBackupIntervalSeconds) return;
    log::write(log::Debug, "Time diff: {} seconds, performing backup", age);
    backupDatabase();
}
