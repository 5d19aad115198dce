#pragma once
// The welcome screen's state and actions, shared by its source files and its tests.

#include <string>

#include "app/shell/splash_logo.h"
#include "categories/welcome/welcome.h"
#include "gui/event.h"
#include "gui/widget.h"
#include "gui/widget_handle.h"
#include "program/recent_workspaces.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/init_types.h"

class Workspace;

namespace dialogs {
class PopupEditBox;
}
namespace gui {
class Button;
class Flow;
class Image;
}  // namespace gui

namespace category {

// How the actions open and create workspaces: the first flag set, the second clear, the third set.
inline constexpr workspace::InitSettings WelcomeOpenSettings{true, false, true};

struct Welcome::P {
    explicit P(app::Program& program);
    ~P();

    void initButtons();
    void initKeyListener();
    // One step of the logo's appearance: v from 0 to 1, eased.
    void animateLogo(float v);

    // Rebuilds the rows of the recently opened workspaces from the store.
    void refreshLastOpenedWorkspaces();
    void showWorkspaceMenu(const LastOpenedWorkspace& entry);
    void showNewWorkspacePopup();

    co::Task<void> actionNewWorkspace(std::string name);
    // Not bound to the screen: its last step switches the category away.
    static co::Task<void> actionOpenWorkspace(app::Program& program, Shared<Watcher> screen, std::string path);
    co::Task<void> actionForgetWorkspace(std::string path);

    // The program's home after a creation (the wizard or the media list), run from the program's
    // queue once the creating action has finished.
    void goHome();
    void notifyError(std::string_view text);

    app::Program& program;
    // The workspace open when the screen was built: its row is highlighted while it stays open.
    const Workspace* workspace = nullptr;
    gui::WidgetHandle menuHandle;
    gui::Button* buttonNewWorkspace = nullptr;
    gui::Button* buttonOpenWorkspace = nullptr;
    gui::Button* buttonOpenDir = nullptr;
    gui::Flow* flowLastOpened = nullptr;
    gui::Image* logo = nullptr;
    uniqptr<dialogs::PopupEditBox> namePopup;
    gui::EventConnection keyListener;
    uniqptr<app::SplashLogo> splashLogo;
    // Declared last, destroyed first: callbacks, posted calls and bound actions stop here.
    WatcherMaster watcherMaster;
};

}  // namespace category
