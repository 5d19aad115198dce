#include "categories/media_list/registration.h"

#include "app/categories/category_registry.h"
#include "categories/media_list/media_list_category.h"

namespace categories::media_list {

void registerCategories() {
    app::registerCategory(app::CategoryType::mediaList,
                          [](app::Program& program, app::CategoryType, gui::Widget& panel) {
                              return uniqptr<app::Category>(std::make_unique<app::MediaListCategory>(program, panel));
                          });
}

}  // namespace categories::media_list
