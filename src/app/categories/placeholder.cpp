#include "app/categories/placeholder.h"

#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace app {

PlaceholderCategory::PlaceholderCategory(CategoryType type, gui::Widget& categoryPanel) : Category(type) {
    Shared<gui::Flow> column = gui::makeChild<gui::Flow>(categoryPanel);
    column->setDirection(gui::FlowDirection::Down)
        .setAlignHoriz(gui::HorizontalAlign::Center)
        .setAlignVert(gui::VerticalAlign::Center)
        .setInnerAlignHoriz(gui::HorizontalAlign::Center)
        .setSpacing(8);
    Shared<gui::Text> name = gui::makeChild<gui::Text>(*column);
    name->setText(categoryName(type));
    name->setFont("thick");
    name->setPtSize(20);
}

}  // namespace app
