#include "categories/wizard/registration.h"

#include "app/categories/category_registry.h"
#include "categories/wizard/wizard.h"
#include "workspace/workspace.h"

namespace categories::wizard {

void registerCategories() {
    app::registerCategory(app::CategoryType::wizard,
                          [](app::Program& program, app::CategoryType, gui::Widget& panel) -> uniqptr<app::Category> {
                              Workspace* workspace = program.workspace();
                              if (!workspace) return std::make_unique<app::Category>(app::CategoryType::wizard);
                              return std::make_unique<category::Wizard>(program, *workspace, panel);
                          });
}

}  // namespace categories::wizard
