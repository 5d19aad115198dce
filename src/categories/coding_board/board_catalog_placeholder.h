#pragma once
// A stand-in for the catalog category: the workspace's coding boards in an entity list (new boards
// can be made there); a double click opens a board in the coding board editor.

#include "app/categories/category.h"
#include "cards/entity_list/entity_list.h"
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

private:
    WatcherMaster watchers_;
    EntityList list_;
};

}  // namespace categories::coding_board
