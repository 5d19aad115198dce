#include "categories/coding_board/registration.h"

#include <any>

#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "categories/coding_board/coding_board_editor.h"

namespace categories::coding_board {

void registerCategories() {
    app::registerCategory(app::CategoryType::codingBoardEditor, [](app::Program& program, app::CategoryType, gui::Widget&) {
        const auto* args = std::any_cast<app::CodingBoardEditorArgs>(&program.categoryArgs());
        return uniqptr<app::Category>(std::make_unique<CodingBoardEditor>(program, args));
    });
}

}  // namespace categories::coding_board
