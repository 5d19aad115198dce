#include "categories/coding_board/registration.h"

#include <any>

#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "categories/coding_board/board_catalog_placeholder.h"
#include "categories/coding_board/coding_board_editor.h"

namespace categories::coding_board {

void registerCategories() {
    app::registerCategory(app::CategoryType::codingBoardEditor, [](app::Program& program, app::CategoryType, gui::Widget&) {
        const auto* args = std::any_cast<app::CodingBoardEditorArgs>(&program.categoryArgs());
        return uniqptr<app::Category>(std::make_unique<CodingBoardEditor>(program, args));
    });
    // The catalog's coding boards until the catalog category itself is built.
    app::registerCategory(app::CategoryType::catalog, [](app::Program& program, app::CategoryType, gui::Widget& panel) {
        return uniqptr<app::Category>(std::make_unique<BoardCatalogPlaceholder>(program, panel));
    });
}

}  // namespace categories::coding_board
