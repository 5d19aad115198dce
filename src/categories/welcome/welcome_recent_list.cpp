// The rows of the recently opened workspaces on the welcome screen, their menu, and the actions
// that open and forget a listed workspace.

#include <fmt/format.h>

#include "app/categories/workspace_change.h"
#include "app/program.h"
#include "categories/welcome/welcome_private.h"
#include "categories/welcome/workspace_names.h"
#include "gui/menus/context_menu.h"
#include "gui/open_url.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "program/preferences_db.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/fs/path.h"
#include "util/log.h"
#include "workspace/workspace.h"

namespace category {

namespace {

constexpr Vec2f WorkspaceRowSize{200, 38};
constexpr Vec4f CurrentWorkspaceBackground{1.0f, 1.0f, 0.0f, 0.3f};
constexpr u32 MenuOpenDirectory = 1;
constexpr u32 MenuForget = 2;

// The text after the last "/" (all of it without one): a path ending in a slash has none.
std::string workspaceTitle(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void Welcome::P::refreshLastOpenedWorkspaces() {
    flowLastOpened->clearChildren();
    PreferencesDb& preferences = program.preferences();
    if (!preferences.isOpen()) return;
    const std::vector<LastOpenedWorkspace> entries = preferences.lastOpenedWorkspaces();

    std::string currentPath;
    const Workspace* open = program.workspace();
    const bool current = open && open == workspace;
    if (current) currentPath = open->path();
    gui::Root* root = program.guiRoot();
    const Vec4f clickable = root ? root->getColorVec4("clickable") : Vec4f{1, 1, 1, 0.1f};

    for (const LastOpenedWorkspace& entry : entries) {
        Shared<gui::Button> row = gui::makeChild<gui::Button>(*flowLastOpened);
        const bool highlighted = current && currentPath == entry.path;
        if (highlighted) row->setBackgroundColor(CurrentWorkspaceBackground);
        row->setDimensions(WorkspaceRowSize);
        row->setIconColor({1, 1, 1, 1});
        if (!highlighted) row->setBackgroundColor(clickable);

        Shared<gui::Flow> left = gui::makeChild<gui::Flow>(*row);
        left->setDirection(gui::FlowDirection::Right)
            .setInnerAlignVert(gui::AlignVert::Center)
            .setAlignVert(gui::AlignVert::Center);
        left->setMarginLeft(16);
        Shared<gui::Flow> right = gui::makeChild<gui::Flow>(*row);
        right->setAlignHoriz(gui::AlignHoriz::Right)
            .setInnerAlignVert(gui::AlignVert::Center)
            .setAlignVert(gui::AlignVert::Center)
            .setDirection(gui::FlowDirection::Right)
            .setSpacing(8);
        right->setMarginRight(8);

        Shared<gui::Text> title = gui::makeChild<gui::Text>(*left);
        title->setPtSize(16).setFont("thick").setText(workspaceTitle(entry.path));
        if (entry.last_used) {
            Shared<gui::Text> date = gui::makeChild<gui::Text>(*right);
            date->setText(fmt::format("{}\n{}", program.translate("LAST_USED"), entry.last_used->toString()));
            date->setAlign(gui::AlignHoriz::Right, gui::AlignVert::Center);
        }
        Shared<gui::Button> cog = gui::makeChild<gui::Button>(*right);
        cog->setDimensions({24, 24});
        cog->setIcon("icons/cog.webp", 0.6f);
        cog->setBackgroundColorName("text_transparent");

        cog->setOnClick(watcherMaster, [this, entry] { showWorkspaceMenu(entry); });
        row->setOnClick(watcherMaster, [this, path = entry.path] {
            confirmWorkspaceChange(watcherMaster, program, [this, path] {
                program.taskRunner()->startTask(actionOpenWorkspace(program, watcherMaster.makeWatcher(), path));
            });
        });
    }
}

void Welcome::P::showWorkspaceMenu(const LastOpenedWorkspace& entry) {
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(menuHandle, *flowLastOpened, std::nullopt);
    menu->addIconButton(MenuOpenDirectory, "WELCOME_SCREEN.OPEN_WORKSPACE_DIRECTORY", "icons/directory_outlined.webp",
                        {});
    menu->addIconButton(MenuForget, "WELCOME_SCREEN.FORGET_WORKSPACE", "icons/x.webp", {});
    menu->setOnSubmit(watcherMaster, [this, path = entry.path](u32 id) {
        if (id == MenuOpenDirectory) {
            gui::openLocalDirectory(path);
        } else if (id == MenuForget) {
            co::TaskRunner::spawn(program.taskRunner(), watcherMaster, actionForgetWorkspace(path));
        }
    });
}

co::Task<void> Welcome::P::actionOpenWorkspace(app::Program& program, Shared<Watcher> screen, std::string path) {
    // Program::openWorkspace finishes the open workspace's pending work before it replaces it,
    // and leaves it open when the path holds no workspace.
    const workspace::InitDatabaseResult result = co_await program.openWorkspace(path, WelcomeOpenSettings);
    if (!result.isOk()) {
        if (gui::Root* root = program.guiRoot()) gui::notify(*root, gui::NotificationTitle::ERROR, result.message());
        if (screen->isValid()) {
            if (auto* welcome = dynamic_cast<Welcome*>(program.currentCategory()))
                welcome->impl().refreshLastOpenedWorkspaces();
        }
        co_return;
    }
    program.openHome();
}

co::Task<void> Welcome::P::actionForgetWorkspace(std::string path) {
    // Only the workspace being forgotten closes; another open workspace stays open.
    const Workspace* open = program.workspace();
    if (open && fs::normalizePath(open->path()) == fs::normalizePath(path))
        co_await program.newWorkspace(std::string(), WelcomeOpenSettings);

    const ForgetResult hidden = hideForgottenWorkspace(path, program.userDataDir(), randomHiddenSuffix());
    if (hidden.outcome == ForgetOutcome::renameFailed) {
        log::write(log::Warn, "Cannot hide the workspace directory {}: {}", path, hidden.error);
        notifyError(fmt::format("The workspace directory cannot be renamed: {}", hidden.error));
        refreshLastOpenedWorkspaces();
        co_return;
    }
    if (hidden.outcome == ForgetOutcome::renamed) log::write(log::Info, "Workspace hidden as {}", hidden.hiddenPath);
    program.preferences().removeLastOpenedWorkspace(path);
    refreshLastOpenedWorkspaces();
}

}  // namespace category
