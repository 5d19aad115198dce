#pragma once
// The member list of a kit changed one entry at a time: appended by a drop, moved inside the kit
// by dragging its chips, removed through a chip's menu. Each change reads the kit through
// tagGroupGet and writes it back whole through tagGroupSave, so the stored order is the list
// order. Only rows of the kit variant are changed: a tag group or a deleted kit is left alone
// (and is never recreated). Runs on the workspace's thread.

#include <cstddef>
#include <vector>

#include "workspace/tag_groups.h"

namespace workspace {

// Appends the entry at the end of the kit's list; false when the kit is missing.
bool addKitEntry(Workspace& workspace, TagGroupID kit, TagGroupEntryType type, const Uuid& uuid);
// Moves the entry at `from` so that it lands before the entry that was at `to` (a drop slot lies
// before the chip of that position): to == from or to == from + 1 keep the order. The kit is
// saved in every case; false (nothing saved) when it is missing or either position lies outside
// its list.
bool moveKitEntry(Workspace& workspace, TagGroupID kit, std::size_t from, std::size_t to);
// Removes the first entry with the uuid and saves the kit; false when the kit is missing.
bool removeKitEntry(Workspace& workspace, TagGroupID kit, const Uuid& uuid);

// The reordering itself, on a list: the same rules as moveKitEntry; false for positions outside.
bool moveEntryBefore(std::vector<db::TagGroupEntry>& entries, std::size_t from, std::size_t to);

}  // namespace workspace
