#pragma once
// The entry point through which the program opens a workspace, and the reporter of a failed
// background opening.

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "workspace/init_types.h"

class Workspace;

namespace workspace {

class Host;

// The gate texts and the failure text of an update.
inline constexpr const char* kVeryOldVersionText =
    "Workspace was last used in a very old version of Orvanta, impossible to update directly.\n"
    "Please contact Tamrova support if you want to restore it.";
inline constexpr const char* kNewerVersionText =
    "Workspace was opened in a newer version of Orvanta. Please update your software.";
inline constexpr const char* kMigrationFailedFormat =
    "Failed to migrate database to the newest version. Contact Tamrova for support.\nError message:\n{}";
inline constexpr const char* kBackupFailedText =
    "Cannot create a backup of the workspace database, so it was not updated. Check that the workspace "
    "directory is writable and has free space.";
inline constexpr const char* kMigratedText = "Project database migrated to the newest version successfully";

// Awaits Workspace::init and, when it reports OK, Workspace::initServices.
co::Task<InitDatabaseResult> init(Workspace& workspace, InitSettings settings);

}  // namespace workspace

// Awaits the opening and shows its message, when it has one, in an error message box.
co::Task<void> task_notify_on_init_error(WatcherMaster& scope, workspace::Host& host,
                                         co::Task<workspace::InitDatabaseResult> opening);
