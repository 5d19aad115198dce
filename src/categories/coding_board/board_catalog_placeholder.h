#pragma once
// A stand-in for the catalog category: the workspace's coding boards in an entity list (new boards
// can be made there); a double click opens a board in the coding board editor. A row of kinds
// switches the list to tags, groups, kits, labels, players, teams or matches, whose edit card
// shows in the settings panel (catalog_kind_choice.h).

#include "app/categories/category.h"
#include "categories/coding_board/catalog_kind_choice.h"
#include "util/co/watcher.h"

namespace app {
class Program;
}

namespace gui {
class Widget;
}

namespace categories::coding_board {

class BoardCatalogPlaceholder final : public app::Category {
public:
    BoardCatalogPlaceholder(app::Program& program, gui::Widget& categoryPanel);
    ~BoardCatalogPlaceholder() override;

    CatalogKindChoice& kindChoice() { return kindChoice_; }

private:
    CatalogKindChoice kindChoice_;
};

}  // namespace categories::coding_board
