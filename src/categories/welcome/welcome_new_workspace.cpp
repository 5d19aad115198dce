// Creating a workspace from the welcome screen: the name's checks, the creation, the recent list
// and the switch to the program's home.

#include "app/program.h"
#include "app/shell/bottom_bar.h"
#include "categories/welcome/welcome_private.h"
#include "categories/welcome/workspace_names.h"
#include "program/preferences_db.h"
#include "util/co/coro.h"
#include "util/date.h"
#include "util/fs/filesystem.h"
#include "util/log.h"
#include "workspace/workspace.h"

namespace category {

co::Task<void> Welcome::P::actionNewWorkspace(std::string name) {
    Expected<std::string, ErrorData> checked = newWorkspacePath(program.userDataDir(), name);
    if (!checked) {
        notifyError(checked.error().message);
        co_return;
    }
    const std::string path = *checked;
    // A directory or database that cannot be made raises from the database layer.
    std::string failure;
    try {
        const Optional<workspace::InitDatabaseResult> result = co_await program.newWorkspace(path, WelcomeOpenSettings);
        if (!result)
            failure = "The workspace cannot be created.";
        else if (!result->isOk())
            failure = result->message();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        // Nothing is recorded for a workspace that does not exist, and the screen stays: the
        // half-made workspace is closed again.
        log::write(log::Warn, "Cannot create the workspace {}: {}", path, failure);
        co_await program.newWorkspace(std::string(), WelcomeOpenSettings);
        notifyError(failure);
        refreshLastOpenedWorkspaces();
        co_return;
    }
    if (program.preferences().isOpen()) program.preferences().addLastOpenedWorkspace({path, Date::today()});
    workspace = program.workspace();
    refreshLastOpenedWorkspaces();
    program.bottomBar().setButtonsEnabled(true);
    program.eventQueue()->post(watcherMaster, [this] { goHome(); });
}

void Welcome::P::goHome() { program.openHome(); }

}  // namespace category
