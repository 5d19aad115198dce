#include "categories/catalog/registration.h"

#include "app/categories/category_registry.h"
#include "categories/catalog/catalog_category.h"

namespace categories::catalog {

void registerCategories() {
    app::registerCategory(app::CategoryType::catalog, [](app::Program& program, app::CategoryType, gui::Widget&) {
        return uniqptr<app::Category>(std::make_unique<category::Catalog>(program));
    });
}

}  // namespace categories::catalog
