#pragma once
// The members of a tag group as the tag group card edits them: the stored entries (type and
// uuid) shown as row ids, an entity appended once, the first entry of an entity's uuid removed.

#include <vector>

#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace db {
struct TagGroupData;
}

namespace entity_edit {

// Entries whose row is gone are left out (they stay in the record).
std::vector<EntityId> tagGroupEntryIds(Workspace& workspace, const db::TagGroupData& group);

// The uuid of a tag, player, team or label row; none for other kinds and missing rows.
Optional<Uuid> memberUuidOf(Workspace& workspace, const EntityId& id);

// Appends the tag, player, team or label; false (nothing changed) for other kinds, a missing row
// or an entity the group holds already.
bool tagGroupAddMember(Workspace& workspace, db::TagGroupData& group, const EntityId& id);
// Erases the first entry with the entity's uuid, whatever its type; false when there is none.
bool tagGroupRemoveMember(Workspace& workspace, db::TagGroupData& group, const EntityId& id);

}  // namespace entity_edit
