#include "categories/media_list/registration.h"

#include <any>

#include "app/categories/category_registry.h"
#include "categories/media_list/media_list_category.h"

namespace categories::media_list {

void registerCategories() {
    app::registerCategory(app::CategoryType::mediaList, [](app::Program& program, app::CategoryType, gui::Widget&) {
        Optional<category::MediaListArgs> args;
        if (const auto* given = std::any_cast<category::MediaListArgs>(&program.categoryArgs())) args = *given;
        return uniqptr<app::Category>(std::make_unique<category::MediaList>(program, std::move(args)));
    });
}

}  // namespace categories::media_list
