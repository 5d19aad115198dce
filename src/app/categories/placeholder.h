#pragma once
// The screen of a category whose own screen is not built yet: its name, centred in the category
// panel. It stands in for every category but welcome until each category's own issue.

#include "app/categories/category.h"

namespace gui {
class Widget;
}

namespace app {

class PlaceholderCategory final : public Category {
public:
    PlaceholderCategory(CategoryType type, gui::Widget& categoryPanel);
};

}  // namespace app
