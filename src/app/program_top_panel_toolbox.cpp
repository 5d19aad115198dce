// The top panel as the workspace's screens see it: a tool box they fill with buttons, which
// leaves the panel with the last reference to it.

#include "app/program.h"
#include "app/shell/top_panel.h"

namespace app {

namespace {

class ProgramTopPanelToolbox final : public workspace::TopPanelToolbox {
public:
    ProgramTopPanelToolbox(TopPanel& panel, Shared<TopPanel::Toolbox> toolbox)
        : panel_(panel), toolbox_(std::move(toolbox)) {}

    void addButton(std::string_view textKey, std::string_view icon, Func<void()> onClick) override {
        panel_.addButton(*toolbox_, textKey, icon, std::move(onClick));
    }

private:
    TopPanel& panel_;
    Shared<TopPanel::Toolbox> toolbox_;
};

}  // namespace

Shared<workspace::TopPanelToolbox> Program::addTopPanelToolbox(int side, int order) {
    TopPanel& panel = topPanel();
    // Without a window (headless programs) there is no panel to put tools on.
    if (!panel.isBuilt()) return nullptr;
    return std::make_shared<ProgramTopPanelToolbox>(panel, panel.addToolbox(side, order));
}

}  // namespace app
