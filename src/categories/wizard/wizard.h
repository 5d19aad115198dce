#pragma once
// The new-project wizard: a window over the main window from which the user starts a project of
// one of seven kinds, reopens a recent project or browses the clips, or goes to the cloud, the
// preferences or the workspaces. The home screen when "enter_wizard_by_default" is on.

#include "app/categories/category.h"
#include "util/types.h"

class Workspace;
namespace app {
class Program;
}
namespace gui {
class Widget;
struct LayoutContract;
class LayoutContracts;
}  // namespace gui

namespace category {

class Wizard final : public app::Category {
public:
    Wizard(app::Program& program, Workspace& workspace, gui::Widget& categoryPanel);
    ~Wizard() override;

    struct P;
    P& p() { return *p_; }

private:
    uniqptr<P> p_;
};

// The three layouts' (id, kind) pairs.
void registerWizardLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace category
