#include "app/categories/centred_column.h"

#include "gui/widgets/flow.h"

namespace app {

Shared<gui::Flow> makeCentredColumn(gui::Widget& panel, float spacing) {
    Shared<gui::Flow> column = gui::makeChild<gui::Flow>(panel);
    column->setDirection(gui::FlowDirection::Down)
        .setAlignHoriz(gui::HorizontalAlign::Center)
        .setAlignVert(gui::VerticalAlign::Center)
        .setInnerAlignHoriz(gui::HorizontalAlign::Center)
        .setSpacing(spacing);
    return column;
}

}  // namespace app
