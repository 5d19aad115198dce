#include "app/categories/workspace_change.h"

#include <string>

#include "app/program.h"
#include "gui/popups/message_box.h"
#include "gui/root.h"
#include "workspace/workspace.h"

namespace category {

void confirmWorkspaceChange(WatcherMaster& owner, app::Program& program, Func<void()> proceed) {
    Workspace* open = program.workspace();
    gui::Widget* root = program.guiRoot();
    if (!open || !open->hasRunningWork() || !root) {
        proceed();
        return;
    }
    const std::string text = program.translate("WELCOME_SCREEN.CHANGE_WORKSPACE_WARNING");
    gui::MessageBoxYesNoParams params;
    params.title = gui::NotificationTitle::WARNING;
    params.text = text;
    gui::createMessageBoxYesNo(
        *root, owner,
        [proceed = std::move(proceed)](bool yes) mutable {
            if (yes) proceed();
        },
        params);
}

}  // namespace category
