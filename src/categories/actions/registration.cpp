#include "categories/actions/registration.h"

#include "app/categories/category_registry.h"
#include "categories/actions/actions_category.h"
#include "util/error.h"
#include "workspace/workspace.h"

namespace categories::actions {

void registerCategories() {
    app::registerCategory(app::CategoryType::actions, [](app::Program& program, app::CategoryType, gui::Widget&) {
        Workspace* workspace = program.workspace();
        if (!workspace) throwRuntimeError("Workspace is not initialized");
        return uniqptr<app::Category>(std::make_unique<category::Actions>(program, *workspace));
    });
}

}  // namespace categories::actions
