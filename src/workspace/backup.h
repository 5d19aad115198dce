#pragma once
// Backup copies of workspace.db beside it: "workspace_backup_{seconds}_{local date-time}.db".
// The seconds since the epoch in the name are the only record of when a backup was made.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "util/types.h"

namespace workspace {

struct BackupFile {
    std::string path;
    // The decimal number right after the prefix; 0 when there is none.
    u64 time = 0;
};

// "{directory}/workspace_backup_{seconds}_{Y-MM-DD hh-mm-ss}.db" with the local date-time of
// the moment.
std::string backupFileName(std::string_view directory, std::chrono::system_clock::time_point time);

// The entries of the directory whose file name begins with "workspace_backup_", newest first.
std::vector<BackupFile> listBackups(std::string_view directory);

// How many backups the periodic backup keeps before it makes a new one, and the age from which
// the newest backup counts as old.
inline constexpr std::size_t kKeptBackups = 5;
inline constexpr i64 kBackupIntervalSeconds = 1800;

}  // namespace workspace
