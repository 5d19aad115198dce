#include "app/shell/menu_actions.h"

#include "app/program.h"
#include "app/services/keybind_manager.h"
#include "gui/root.h"

namespace app {

MenuBarActions makeMenuBarActions(Program& program) {
    MenuBarActions a;
    Program* p = &program;
    a.openWorkspace = [p] { p->chooseWorkspaceDirectory(); };
    // The welcome screen lists the recently opened workspaces.
    a.openLastOpenedWorkspaces = [p] { p->openWelcome(); };
    a.exit = [p] { p->requestExit(); };
    a.guiScale = [p] { return p->guiScale(); };
    a.setGuiScale = [p](float scale) { p->setGuiScale(scale); };
    // The one manager window lives with the menu's actions, which the program drops before it
    // closes the preferences, so the window's save on close always finds them open.
    auto keybindWindow = std::make_shared<uniqptr<KeybindManagerWindow>>();
    a.keybindingManager = [p, keybindWindow] {
        if (gui::Root* root = p->guiRoot()) KeybindManagerWindow::open(*keybindWindow, *root, p->keybindings(), p->preferences());
    };
    return a;
}

}  // namespace app
