#include "categories/coding_board/board_catalog_placeholder.h"

#include "app/program.h"

namespace categories::coding_board {

BoardCatalogPlaceholder::BoardCatalogPlaceholder(app::Program& program, gui::Widget& categoryPanel)
    : Category(app::CategoryType::catalog), kindChoice_(program, categoryPanel) {}

BoardCatalogPlaceholder::~BoardCatalogPlaceholder() = default;

}  // namespace categories::coding_board
