#include "categories/coding_board/board_catalog_placeholder.h"

#include <variant>

#include "app/program.h"
#include "util/co/task_runner.h"
#include "workspace/entity_ids.h"
#include "workspace/workspace.h"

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
    // Opening the editor destroys this category and its list, so it runs after the list's own
    // notification has returned: at the workspace runner's next turn, while the category lives.
    list_.signals().doubleClicked.subscribe(watchers_, [this, &program, workspace](const EntityId& id) {
        const CodingBoardID* board = std::get_if<CodingBoardID>(&id);
        if (!board) return;
        workspace->taskRunner()->impl().eventQueue.post(
            watchers_, [&program, boardId = board->value] { program.openCodingBoardEditor(boardId); });
    });
}

BoardCatalogPlaceholder::~BoardCatalogPlaceholder() { EntityList::destroy(list_); }

}  // namespace categories::coding_board
