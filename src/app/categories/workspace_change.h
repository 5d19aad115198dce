#pragma once
// The question asked before the open workspace is replaced while it still has work running (a
// render or upload task, a live recording, the queue of hybrid drawings): the welcome screen asks
// it before each of its ways into another workspace, the menu bar before its own.

#include "util/co/watcher.h"
#include "util/types.h"

namespace app {
class Program;
}

namespace category {

// Runs `proceed` at once when no workspace is open or the open one has nothing running;
// otherwise asks in a warning box and runs it only on YES, while `owner` lives.
void confirmWorkspaceChange(WatcherMaster& owner, app::Program& program, Func<void()> proceed);

}  // namespace category
