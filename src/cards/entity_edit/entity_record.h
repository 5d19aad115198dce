#pragma once
// The row an entity edit card works on: one record of the editable kinds, loaded by id and saved
// back through the kind's own accessor. An id whose row was not found loads as the empty
// alternative; it has no colour and no shortcut, and saving it writes nothing.

#include <variant>

#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/color_text.h"
#include "workspace/entity_ids.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

class Workspace;

namespace entity_edit {

using EntityRecord = std::variant<std::monostate, db::TagData, db::TagGroupData, db::LabelData, db::PlayerData,
                                  db::TeamData, db::MatchData>;

// Kits and tag groups share the tag group record.
EntityRecord entityRecordLoad(Workspace& workspace, const EntityId& id);
// False when nothing was written (the empty alternative or a failed save).
bool entityRecordSave(Workspace& workspace, EntityRecord& record);

bool entityRecordFound(const EntityRecord& record);
// Tags, tag groups and labels carry a colour.
Optional<workspace::ColorRgb> entityRecordColor(const EntityRecord& record);
// False (record unchanged) for kinds without a colour.
bool entityRecordSetColor(EntityRecord& record, const workspace::ColorRgb& color);

// Labels, matches, players, tags, tag groups and teams have a name; false (record unchanged)
// for the empty alternative.
bool entityRecordSetName(EntityRecord& record, std::string name);
// Tags and tag groups have a description.
bool entityRecordSetDescription(EntityRecord& record, std::string description);

// Tags, tag groups, labels, players and teams own a shortcut; nil for the others.
Uuid entityRecordShortcutUuid(const EntityRecord& record);
bool entityRecordSetShortcutUuid(EntityRecord& record, const Uuid& uuid);

}  // namespace entity_edit
