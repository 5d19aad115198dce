#pragma once
// The teams table with the row record db::TeamData and its JSON form. Players name their team
// by uuid; matches name host and guest teams the same way. Accessors as for players: Workspace&
// first, its thread, SQL errors raise, a missing row is a result.

#include <string>
#include <string_view>
#include <vector>

#include "util/date.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_data.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"

class Workspace;

namespace db {

struct TeamData : EntityData {
    Optional<TeamID> id;
    // Stored as the text of Date::toString ("2024-03-05").
    Date creation_date{1970, 1, 1};
    std::string name;
    Uuid shortcut_uuid;
    // Set when an import of another tool's tagging file created the team.
    bool imported = false;

    // Adds itself as team; only when added, its shortcut.
    exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const override;
    // "uuid", "creation_date", "name", then "shortcut_uuid" when set.
    JsonResult toJSON(ojson::Object& object) const override;
    // Reads uuid, creation_date, name, shortcut_uuid in that order and stops at the first
    // failure; a creation_date that is no date fails with an empty text.
    JsonResult fromJSON(const ojson::Object& object) override;
};

}  // namespace db

namespace workspace {

bool teamExists(Workspace& workspace, TeamID id);
// Every team id, ascending; rows whose id is not an integer are skipped.
std::vector<TeamID> teamListIds(Workspace& workspace);
// The players of the team (a nil uuid matches none); rows whose id is not an integer are skipped.
std::vector<PlayerID> teamPlayerIds(Workspace& workspace, const Uuid& teamUuid);
// Teams of exactly that name (SQL "=": case-sensitive, not trimmed).
std::vector<TeamID> teamIdsByName(Workspace& workspace, std::string_view name);
std::vector<Uuid> teamUuidsByName(Workspace& workspace, std::string_view name);

Expected<TeamID, db::LookupError> teamIdFromUuid(Workspace& workspace, const Uuid& uuid);
Expected<Uuid, db::LookupError> teamUuidFromId(Workspace& workspace, TeamID id);

// Reads the row into `team` (an id column that is not an integer leaves the record without id);
// false (record untouched) without such a row.
bool teamGet(Workspace& workspace, TeamID id, db::TeamData& team);
Optional<db::TeamData> teamGetByUuid(Workspace& workspace, const Uuid& uuid);

// Inserts (draws a uuid when nil, stores the new id, emits created) or rewrites the row (emits
// changed). Schemas below 38 have no shortcut column and get the five-column statement.
bool teamSave(Workspace& workspace, db::TeamData& team);
// Emits removed, then deletes the team's tag-group memberships, avatar and row in one step;
// "Not found" when there was no row. Players and matches keep the team's uuid.
AsyncResult<> teamRemove(Workspace& workspace, TeamID id);

}  // namespace workspace
