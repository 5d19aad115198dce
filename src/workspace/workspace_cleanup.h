#pragma once
// Closing a workspace in order: its LAN sharing stopped, its changed overlay-label preset and
// every loaded media saved. The holder is the sole owner of the program's current workspace;
// dropping it after safeCleanup destroys the workspace.

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/types.h"

class Workspace;

class WorkspaceHolder {
public:
    explicit WorkspaceHolder(Shared<Workspace> workspace) : workspace_(std::move(workspace)) {}
    WorkspaceHolder(const WorkspaceHolder&) = delete;
    WorkspaceHolder& operator=(const WorkspaceHolder&) = delete;

    Workspace& workspace() const { return *workspace_; }

    // Awaits workspace::cleanup for the held workspace.
    co::Task<void> safeCleanup(WatcherMaster& scope);

private:
    Shared<Workspace> workspace_;
};

namespace workspace {

// Stops the hosted server, shuts the client connections, saves a changed overlay-label preset
// and awaits cleanupSaveAllMedias.
co::Task<void> cleanup(Workspace& workspace, WatcherMaster& scope);
// Saves every loaded media in turn (a failed save is logged and skipped), then empties the list.
co::Task<void> cleanupSaveAllMedias(Workspace& workspace, WatcherMaster& scope);

}  // namespace workspace
