#pragma once
// The screen of a category whose own screen is not built yet: its name, centred in the category
// panel. It stands in for every type that no category library registered (category_registry.h).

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
