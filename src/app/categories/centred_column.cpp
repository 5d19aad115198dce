#include "app/categories/centred_column.h"

#include "gui/widgets/flow.h"

namespace app {

Shared<gui::Flow> makeCentredColumn(gui::Widget& panel, float spacing) {
    Shared<gui::Flow> column = gui::makeChild<gui::Flow>(panel);
    column->setDirection(gui::FlowDirection::Down)
        .setAlignHoriz(gui::AlignHoriz::Center)
        .setAlignVert(gui::AlignVert::Center)
        .setInnerAlignHoriz(gui::AlignHoriz::Center)
        .setSpacing(spacing);
    return column;
}

}  // namespace app
