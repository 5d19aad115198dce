#include "app/shell/menu_bar.h"

#include "gui/widgets/button.h"

namespace app {

void MenuBar::build(gui::Widget& flowMenuBar) {
    flowMenuBar.clearChildren();
    cells_.clear();
    for (const char* key : kCellKeys) {
        Shared<gui::Button> cell = gui::makeChild<gui::Button>(flowMenuBar);
        cell->setTranslation(key).setPtSize(11).setAutoWidth(true).setBackgroundColor({1, 1, 1, 0});
        cell->setDimensions({0, 30});
        cells_.push_back(cell.get());
    }
}

}  // namespace app
