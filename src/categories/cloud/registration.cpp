#include "categories/cloud/registration.h"

#include "app/categories/category_registry.h"
#include "categories/cloud/cloud_category.h"
#include "util/error.h"

namespace categories::cloud {

void registerCategories() {
    app::registerCategory(app::CategoryType::cloud, [](app::Program& program, app::CategoryType, gui::Widget&) {
        Workspace* workspace = program.workspace();
        if (!workspace) throwRuntimeError("Workspace is not initialized");
        return uniqptr<app::Category>(std::make_unique<category::Cloud>(program, *workspace));
    });
}

}  // namespace categories::cloud
