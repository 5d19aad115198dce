#include "cards/entity_list/entity_list_sort.h"

#include <algorithm>

#include "util/log.h"
#include "util/str/utf8_case.h"

namespace entity_list {

Optional<SortMode> storedSortMode(const Settings& settings, const Optional<exporter3::EntityKind>& kind) {
    const ListSortModes& stored = settings.lists_sort_mode2;
    if (kind) {
        auto it = stored.modes.find(*kind);
        if (it == stored.modes.end()) return {};
        log::write(log::Debug, "setting sort mode to {} for type {}", sortModeName(it->second),
                   exporter3::kindIdField(*kind));
        return it->second;
    }
    return stored.defaultMode;
}

void storeSortMode(Settings& settings, const std::set<exporter3::EntityKind>& kinds, SortMode mode) {
    if (kinds.size() == 1) {
        const exporter3::EntityKind kind = *kinds.begin();
        log::write(log::Debug, "setting sort mode to {} for type {}", sortModeName(mode), exporter3::kindIdField(kind));
        settings.lists_sort_mode2.modes[kind] = mode;
    } else {
        settings.lists_sort_mode2.defaultMode = mode;
    }
    settings.modified = true;
}

void orderIds(std::vector<EntityId>& ids, SortMode mode, const std::unordered_map<EntityId, std::string>& names) {
    switch (mode) {
        case SortMode::DateOldestToNewest: return;
        case SortMode::DateNewestToOldest: std::reverse(ids.begin(), ids.end()); return;
        case SortMode::NameAZ:
        case SortMode::NameZA: break;
    }
    const bool ascending = mode == SortMode::NameAZ;
    // The names are looked up once per comparison and compared in place: nothing is allocated.
    std::stable_sort(ids.begin(), ids.end(), [&names, ascending](const EntityId& a, const EntityId& b) {
        const std::string& nameA = names.at(a);
        const std::string& nameB = names.at(b);
        return ascending ? utf8::compareCaseless(nameA, nameB) < 0 : utf8::compareCaseless(nameB, nameA) < 0;
    });
}

}  // namespace entity_list
