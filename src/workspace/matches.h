#pragma once
// The matches table: the games that taggings and statistics refer to, known by their MatchID
// alone (no uuid of their own in the record, no JSON form). The row's uuid, host_team_name and
// guest_team_name columns are not kept: a save replaces the whole row and leaves them NULL.

#include <string>
#include <vector>

#include "util/date.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace db {

struct MatchData {
    Optional<MatchID> id;
    std::string name;
    std::string place;
    Date date{1970, 1, 1};
    TimeOfDay hour;
    Uuid host_team_uuid;
    Uuid guest_team_uuid;
    i32 host_goals = 0;
    i32 guest_goals = 0;
};

}  // namespace db

namespace workspace {

bool matchExists(Workspace& workspace, MatchID id);
// Every match id, ascending.
std::vector<MatchID> matchListIds(Workspace& workspace);
// Reads the row's columns straight into `match`: a column of another type (or a date or hour
// text that does not read) leaves its field as it was. True when a row with an integer id was read.
bool matchGet(Workspace& workspace, MatchID id, db::MatchData& match);
// Inserts (stores the new id in the record, emits created) or replaces the row (emits changed).
void matchSave(Workspace& workspace, db::MatchData& match);
// Emits removed, then deletes the row; "Match not found" when there was none. Taggings that
// name the match keep its id.
AsyncResult<> matchRemove(Workspace& workspace, MatchID id);

}  // namespace workspace
