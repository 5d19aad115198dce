#pragma once
// The automatic name of a match: "H - G place (date)", nothing trimmed, so a side without a team
// leaves its empty text in place.

#include <string>
#include <string_view>

#include "util/date.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

namespace entity_edit {

std::string automaticMatchName(std::string_view hostTeam, std::string_view guestTeam, std::string_view place,
                               const Date& date);

}  // namespace entity_edit

namespace db {
struct MatchData;
}
class Workspace;

namespace entity_edit {

enum class MatchSide : u8 { host = 0, guest = 1 };

// The team's name, or the empty text for a nil uuid or a team row that is gone.
std::string matchTeamName(Workspace& workspace, const Uuid& team);

// Gives the side the team and saves the match; false (nothing changed) for a team id without a
// row. Both sides may get the same team.
bool assignMatchTeam(Workspace& workspace, db::MatchData& match, MatchSide side, TeamID team);
// Clears the side and saves the match.
void clearMatchTeam(Workspace& workspace, db::MatchData& match, MatchSide side);

// The automatic name from the match's teams, place and date, stored and saved.
void applyAutomaticMatchName(Workspace& workspace, db::MatchData& match);

// Sets the match on the media's tagging (a new one when the media has none) and saves it; the
// match row itself is left as it is.
void assignMatchToMediaTagging(Workspace& workspace, MatchID match, MediaID media);

}  // namespace entity_edit
