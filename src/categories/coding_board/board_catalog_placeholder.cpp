#include "categories/coding_board/board_catalog_placeholder.h"

#include <variant>

#include "app/program.h"
#include "workspace/entity_ids.h"

namespace categories::coding_board {

BoardCatalogPlaceholder::BoardCatalogPlaceholder(app::Program& program, gui::Widget& categoryPanel)
    : Category(app::CategoryType::catalog) {
    Workspace* workspace = program.workspace();
    if (!workspace) return;
    EntityList::Params params;
    params.workspace = workspace;
    params.parent = &categoryPanel;
    params.allowCreate = true;
    params.emptyPlaceholder = true;
    params.setKind(exporter3::EntityKind::CodingBoard);
    list_ = EntityList::create(std::move(params));
    list_.signals().doubleClicked.subscribe(watchers_, [&program](const EntityId& id) {
        if (const CodingBoardID* board = std::get_if<CodingBoardID>(&id)) program.openCodingBoardEditor(board->value);
    });
}

BoardCatalogPlaceholder::~BoardCatalogPlaceholder() { EntityList::destroy(list_); }

}  // namespace categories::coding_board
