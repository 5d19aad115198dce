#pragma once
// The orders of an entity list and where the chosen order is stored: the setting
// lists_sort_mode2 holds one sort mode per kind plus an optional "default".

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "program/settings.h"
#include "workspace/entity_ids.h"

namespace entity_list {

// The stored mode of a list: the kind's own when the list has a kind (never "default"), else
// "default"; none when nothing applies.
Optional<SortMode> storedSortMode(const Settings& settings, const Optional<exporter3::EntityKind>& kind);
// Stores a chosen mode for the single kind the list shows, else (no rows, several kinds) as
// "default", and marks the settings changed.
void storeSortMode(Settings& settings, const std::set<exporter3::EntityKind>& kinds, SortMode mode);

// Orders the provider's ids (oldest first): date modes keep or reverse them, name modes sort by
// the caseless comparison of the names, stable, so equal names keep the provider's order. Every
// id must have a name (the empty text for one without).
void orderIds(std::vector<EntityId>& ids, SortMode mode, const std::unordered_map<EntityId, std::string>& names);

}  // namespace entity_list
