#pragma once
// Opening a workspace from a benchmark: the opening runs on the workspace's task runner, which
// the caller polls until it is done.

#include <stdexcept>
#include <string>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/workspace.h"

namespace bench {

inline co::Task<void> initWorkspaceInto(Workspace& ws, workspace::InitSettings settings,
                                        workspace::InitDatabaseResult& out, bool& done) {
    out = co_await workspace::init(ws, settings);
    done = true;
}

// The workspace in `directory`, opened (and made when new); throws with the opening's message.
inline Shared<Workspace> openWorkspace(workspace::Host& host, const std::string& directory,
                                       workspace::InitSettings settings = {}) {
    Shared<Workspace> ws = workspace::makeWorkspace(&host, directory);
    workspace::InitDatabaseResult result;
    bool done = false;
    ws->taskRunner()->startTask(initWorkspaceInto(*ws, settings, result, done));
    while (!done) ws->taskRunner()->poll();
    if (!result.isOk()) throw std::runtime_error(result.message());
    return ws;
}

}  // namespace bench
