#include "categories/tagging/registration.h"

#include <any>

#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "categories/tagging/tagging_category.h"
#include "util/error.h"
#include "workspace/workspace.h"

namespace categories::tagging {

void registerCategories() {
    app::registerCategory(app::CategoryType::tagging, [](app::Program& program, app::CategoryType, gui::Widget&) {
        Workspace* workspace = program.workspace();
        if (!workspace) throwRuntimeError("Workspace is not initialized");
        const auto* args = std::any_cast<app::TaggingArgs>(&program.categoryArgs());
        return uniqptr<app::Category>(std::make_unique<TaggingCategory>(program, *workspace, args ? &args->media : nullptr));
    });
}

}  // namespace categories::tagging
