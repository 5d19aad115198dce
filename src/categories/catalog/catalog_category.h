#pragma once
// The catalog: the workspace's reusable entities in tabs (tags, labels, kits, tag groups, coding
// boards), each tab an entity list that fills the screen. A selected entity opens its edit card in
// the settings panel; a selected coding board opens the coding board editor. The kits tab shows
// its kits in the rich view beside a read-only source list, from which tags, labels, players and
// teams are dragged onto kits. The view mode chosen on one tab holds for the others and is kept
// in the settings.

#include "app/categories/category.h"
#include "program/entity_kind.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

namespace app {
class Program;
}

namespace gui {
class Tabs;
}

class EntityList;
class EntityEditor;

namespace category {

enum class CatalogTab : u32 { tags = 0, labels = 1, kits = 2, tagGroups = 3, codingBoards = 4 };

class Catalog final : public app::Category {
public:
    struct P;

    explicit Catalog(app::Program& program);
    ~Catalog() override;

    // Rebuilds the screen for the tab (what a click on its tab does).
    void showTab(CatalogTab tab);
    // The kits tab's source pane: the list of that kind.
    void showSourceKind(exporter3::EntityKind kind);
    // A "list3" entity dropped on a kit of the kits list.
    void onDropOnKit(const EntityId& dropped, const EntityId& target);

    CatalogTab currentTab() const;
    // The main list of the current tab, and the kits tab's source list (empty handles otherwise).
    EntityList& list();
    EntityList& sourceList();
    const EntityEditor& editor() const;
    // The bar of kinds, and the kits tab's own bar of source kinds (null on other tabs).
    gui::Tabs& tabs() const;
    gui::Tabs* sourceTabs() const;

private:
    uniqptr<P> p_;
};

}  // namespace category
