#pragma once
// The menu bar of the program window: the row of its five cells (FILE, TOOLS, VIEW, HELP and
// PREFERENCES) in "flow_menu_bar". The drop-downs and their entries arrive with the menu bar's
// own issue; until then a cell shows its label only.

#include <vector>

#include "util/co/watcher.h"

namespace gui {
class Button;
class Widget;
}  // namespace gui

namespace app {

class MenuBar {
public:
    // The cells' labels, in order.
    static constexpr const char* kCellKeys[5] = {"MENU_BAR.CELL.FILE", "MENU_BAR.CELL.TOOLS", "MENU_BAR.CELL.VIEW",
                                                 "MENU_BAR.CELL.HELP", "MENU_BAR.OPTION.PREFERENCES"};

    // Fills the flow with one button per cell, replacing what it held.
    void build(gui::Widget& flowMenuBar);
    const std::vector<gui::Button*>& cells() const { return cells_; }

private:
    std::vector<gui::Button*> cells_;
    WatcherMaster watcherMaster_;
};

}  // namespace app
