#include "cards/entity_edit/match_name.h"

#include "workspace/matches.h"
#include "workspace/taggings.h"
#include "workspace/teams.h"

namespace entity_edit {

std::string automaticMatchName(std::string_view hostTeam, std::string_view guestTeam, std::string_view place,
                               const Date& date) {
    std::string name;
    name.append(hostTeam).append(" - ").append(guestTeam).append(" ").append(place);
    name.append(" (").append(date.toString()).append(")");
    return name;
}

namespace {

Uuid& sideUuid(db::MatchData& match, MatchSide side) {
    return side == MatchSide::host ? match.host_team_uuid : match.guest_team_uuid;
}

}  // namespace

std::string matchTeamName(Workspace& workspace, const Uuid& team) {
    if (!team.isValid()) return {};
    Optional<db::TeamData> row = workspace::teamGetByUuid(workspace, team);
    return row ? row->name : std::string();
}

bool assignMatchTeam(Workspace& workspace, db::MatchData& match, MatchSide side, TeamID team) {
    auto uuid = workspace::teamUuidFromId(workspace, team);
    if (!uuid) return false;
    sideUuid(match, side) = *uuid;
    workspace::matchSave(workspace, match);
    return true;
}

void clearMatchTeam(Workspace& workspace, db::MatchData& match, MatchSide side) {
    sideUuid(match, side) = Uuid{};
    workspace::matchSave(workspace, match);
}

void applyAutomaticMatchName(Workspace& workspace, db::MatchData& match) {
    match.name = automaticMatchName(matchTeamName(workspace, match.host_team_uuid),
                                    matchTeamName(workspace, match.guest_team_uuid), match.place, match.date);
    workspace::matchSave(workspace, match);
}

void assignMatchToMediaTagging(Workspace& workspace, MatchID match, MediaID media) {
    Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(workspace, media);
    tagging->matchId = match;
    tagging->markChanged();
    workspace::taggingSave(workspace, *tagging);
}

}  // namespace entity_edit
