#include "categories/matches/registration.h"

#include "app/categories/category_registry.h"
#include "categories/matches/matches_category.h"

namespace categories::matches {

void registerCategories() {
    app::registerCategory(app::CategoryType::matches, [](app::Program& program, app::CategoryType, gui::Widget&) {
        return uniqptr<app::Category>(std::make_unique<category::Matches>(program));
    });
}

}  // namespace categories::matches
