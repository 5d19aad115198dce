#include "categories/clip_cutting/registration.h"

#include <any>

#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "categories/clip_cutting/clip_cutting.h"
#include "util/error.h"
#include "workspace/workspace.h"

namespace categories::clip_cutting {

void registerCategories() {
    app::registerCategory(app::CategoryType::clipCutting, [](app::Program& program, app::CategoryType, gui::Widget&) {
        Workspace* workspace = program.workspace();
        if (!workspace) throwRuntimeError("Workspace is not initialized");
        const auto* args = std::any_cast<category::ClipCuttingArgs>(&program.categoryArgs());
        return uniqptr<app::Category>(std::make_unique<category::ClipCutting>(program, *workspace, args));
    });
}

}  // namespace categories::clip_cutting
