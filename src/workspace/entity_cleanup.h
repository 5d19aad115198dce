#pragma once
// Removing what points at an entity that is being removed: the tag-group members that name it,
// its keyboard shortcut and its avatar picture. Each is one statement on one other table; the
// removes of the entity tables call them before they delete their own row.

#include <string_view>

#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"

class Workspace;

// The kind of a tag-group member, stored as its text in tag_groups_entries.entry_type.
enum class TagGroupEntryType : u32 { tag = 0, player = 1, team = 2, label = 3 };

// "tag", "player", "team", "label"; the empty text for any other value.
std::string_view tagGroupEntryTypeName(TagGroupEntryType type);
// Exactly one of the four texts (case-sensitive); empty for any other text.
Optional<TagGroupEntryType> tagGroupEntryTypeFromName(std::string_view name);

namespace workspace {

// The tables that keep avatar pictures. The table and column names come from this fixed list
// only, never from a caller's text.
enum class AvatarTable : u8 { players = 0, teams = 1 };

// Deletes the members of that type naming the uuid in every group; true when any was deleted.
// A nil uuid deletes nothing. Emits no signal: the groups only lose members.
bool tagGroupEntriesRemove(Workspace& workspace, TagGroupEntryType type, const Uuid& uuid);

// The id of a shortcut row with the uuid (when several share it, one of them).
Expected<ShortcutID, db::LookupError> shortcutIdFromUuid(Workspace& workspace, const Uuid& uuid);
// Announces the shortcut as removed (once, with the id found) and deletes every row with the
// uuid; false and no signal when no row has it. The owners keep the uuid, which then names no row.
bool shortcutRemove(Workspace& workspace, const Uuid& uuid);

// Deletes the avatar row of the uuid; true when one was deleted. The texture caches stay.
bool avatarRemove(Workspace& workspace, AvatarTable table, const Uuid& uuid);
bool playerAvatarRemove(Workspace& workspace, const Uuid& playerUuid);
bool teamAvatarRemove(Workspace& workspace, const Uuid& teamUuid);

}  // namespace workspace
