#pragma once
// The welcome screen: opening a workspace (the desktop's directory dialog), creating or opening
// the default workspace, and the recently opened workspaces. A first form of the screen until the
// welcome category's own screen is built.

#include "app/categories/category.h"
#include "app/shell/splash_logo.h"
#include "util/co/watcher.h"

namespace gui {
class Widget;
}

namespace app {

class Program;

class WelcomeCategory final : public Category {
public:
    WelcomeCategory(Program& program, gui::Widget& categoryPanel);

private:
    WatcherMaster watcherMaster_;
    // Goes first: it takes its picture out of the screen's column.
    uniqptr<SplashLogo> logo_;
};

}  // namespace app
