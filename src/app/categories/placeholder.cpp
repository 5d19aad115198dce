#include "app/categories/placeholder.h"

#include "app/categories/centred_column.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace app {

PlaceholderCategory::PlaceholderCategory(CategoryType type, gui::Widget& categoryPanel) : Category(type) {
    Shared<gui::Flow> column = makeCentredColumn(categoryPanel, 8);
    Shared<gui::Text> name = gui::makeChild<gui::Text>(*column);
    name->setText(categoryName(type));
    name->setFont("thick");
    name->setPtSize(20);
}

}  // namespace app
