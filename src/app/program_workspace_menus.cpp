// The menu bar's ways to another workspace: the directory dialog and the menu of recently opened
// workspaces, both behind the question whether to leave a workspace that still works.

#include "util/co/coro.h"
#include "app/program.h"
#include "app/program_state.h"
#include "app/categories/workspace_change.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "program/recent_workspaces.h"
#include "util/co/task_runner.h"
#include "workspace/workspace.h"

namespace app {

namespace {

constexpr u32 kFirstRecentWorkspaceId = 100;
constexpr float kRecentWorkspaceRowHeight = 28.0f;
// Rows are cut to this many bytes, so that a very deep path does not make the menu as wide as
// the screen.
constexpr std::size_t kRecentWorkspaceLabelBytes = 255;

// "[name] path": the directory's own name first, where a long path would hide it.
std::string recentWorkspaceLabel(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name;
    if (slash == std::string::npos) name = path;
    else if (slash > 0) name = path.substr(slash + 1);
    std::string label = "[" + name + "] " + path;
    if (label.size() > kRecentWorkspaceLabelBytes) {
        std::size_t end = kRecentWorkspaceLabelBytes;
        // Never leave half of a multi-byte character at the end.
        while (end > 0 && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80) --end;
        label.resize(end);
    }
    return label;
}

co::Task<void> openWorkspaceTask(Program& program, std::string path) {
    // The current category closes before the workspace changes; a path that no longer holds a
    // workspace only leaves the recent list and the screen stays as it is.
    if (isWorkspacePath(path)) program.openWelcome();
    const workspace::InitDatabaseResult result = co_await program.openWorkspace(path, {true, false, true});
    if (result.isOk()) program.openMediaListOrWizard();
}

}  // namespace

void Program::P::confirmLeavingWorkspace(Func<void()> action) {
    if (!guiReady) return;
    category::confirmWorkspaceChange(watcherMaster, program, std::move(action));
}

void Program::openWorkspaceDialog() {
    p_->confirmLeavingWorkspace([this] { chooseWorkspaceDirectory(); });
}

void Program::showRecentWorkspaces() {
    p_->confirmLeavingWorkspace([this] { p_->showRecentWorkspacesMenu(); });
}

void Program::P::showRecentWorkspacesMenu() {
    // The paths are listed as stored, including ones that are gone: choosing one of those only
    // removes it from the list.
    auto paths = std::make_shared<std::vector<std::string>>();
    if (preferences.isOpen()) {
        for (LastOpenedWorkspace& entry : preferences.lastOpenedWorkspaces()) paths->push_back(std::move(entry.path));
    }
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(contextMenu, *guiRoot, std::nullopt);
    for (std::size_t i = 0; i < paths->size(); ++i) {
        gui::ContextMenu::ItemStyle style;
        style.height = kRecentWorkspaceRowHeight;
        menu->addButton(kFirstRecentWorkspaceId + static_cast<u32>(i), recentWorkspaceLabel((*paths)[i]), false,
                        std::move(style));
    }
    menu->setOnSubmit(watcherMaster, [this, paths](u32 id) {
        // 0 is a dismissal; other ids outside the list are not ours.
        if (id < kFirstRecentWorkspaceId || id - kFirstRecentWorkspaceId >= paths->size()) return;
        co::TaskRunner::spawn(program.taskRunner(), watcherMaster,
                              openWorkspaceTask(program, (*paths)[id - kFirstRecentWorkspaceId]));
    });
}

}  // namespace app
