#pragma once
// The stand-in catalog's kind choice: a row of kinds above one entity list of the chosen kind.
// Coding boards open in their editor on a double click; a selected tag, tag group, kit, label,
// player, team or match shows its edit card in the program's settings panel, which the choice
// empties again when the kind changes or the catalog closes.

#include <vector>

#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_list/entity_list.h"
#include "program/entity_kind.h"
#include "util/co/watcher.h"

namespace app {
class Program;
}

namespace gui {
class Button;
class Widget;
}  // namespace gui

namespace categories::coding_board {

class CatalogKindChoice {
public:
    // The kinds offered, in their order on the row.
    static const std::vector<exporter3::EntityKind>& kinds();

    CatalogKindChoice(app::Program& program, gui::Widget& categoryPanel);
    ~CatalogKindChoice();
    CatalogKindChoice(const CatalogKindChoice&) = delete;
    CatalogKindChoice& operator=(const CatalogKindChoice&) = delete;

    // Shows the kind's list; the edit card of the kind before is closed.
    void choose(exporter3::EntityKind kind);
    // Shows the entity's edit card in the settings panel (nothing for kinds without one).
    void edit(const EntityId& id);

    exporter3::EntityKind kind() const { return kind_; }
    EntityList& list() { return list_; }
    const EntityEditor& editor() const { return editor_; }
    gui::Button* kindButton(exporter3::EntityKind kind) const;

private:
    void closeEditor();

    app::Program& program_;
    Workspace* workspace_ = nullptr;
    exporter3::EntityKind kind_ = exporter3::EntityKind::CodingBoard;
    gui::Widget* listHost_ = nullptr;
    std::vector<gui::Button*> kindButtons_;
    EntityList list_;
    EntityEditor editor_;
    WatcherMaster watchers_;
};

}  // namespace categories::coding_board
