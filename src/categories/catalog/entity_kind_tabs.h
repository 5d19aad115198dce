#pragma once
// The bar of entity kinds above a catalog list: one tab per enabled kind, in a fixed order (tags,
// labels, kits, tag groups, coding boards, players, teams), each with its icon and, where asked,
// a tooltip that says what the kind is for. The catalog's own bar and its kits' source pane use it.

#include "program/entity_kind.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Tabs;
}

namespace category {

struct EntityKindTabs {
    bool showDescriptions = false;
    bool tags = false;
    bool labels = false;
    bool kits = false;
    bool tagGroups = false;
    bool codingBoards = false;
    bool players = false;
    bool teams = false;
};

// Adds the enabled tabs (the tags tab in every case) and selects the tags tab without calling
// back: the caller fills its list itself. A click calls onKind with the tab's kind while the
// watchers live.
void addEntityKindTabs(WatcherMaster& watchers, gui::Tabs& tabs, const EntityKindTabs& enabled,
                       Func<void(exporter3::EntityKind)> onKind);

}  // namespace category
