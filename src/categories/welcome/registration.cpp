#include "categories/welcome/registration.h"

#include "app/categories/category_registry.h"
#include "categories/welcome/welcome.h"

namespace categories::welcome {

void registerCategories() {
    app::registerCategory(app::CategoryType::welcome, [](app::Program& program, app::CategoryType, gui::Widget&) {
        return uniqptr<app::Category>(std::make_unique<category::Welcome>(program));
    });
}

}  // namespace categories::welcome
