// The update steps that turn row-id references between entities into uuid references: player
// data, shortcuts, teams of matches and players, tag-group members and avatar owners. Lookups
// that find nothing are soft assertions, so one dangling reference never stops the chain.

#include <set>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/log.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/schema.h"
#include "workspace/soft_assertions.h"
#include "workspace/sql.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"
#include "workspace/workspace_migration.h"

namespace {

// The team's uuid, nil for a value that is not an integer or names no team.
Uuid teamUuidOfColumn(Workspace& workspace, SQLite::Column column) {
    if (!column.isInteger()) return {};
    auto uuid = workspace::teamUuidFromId(workspace, TeamID{column.getInt64()});
    return uuid ? *uuid : Uuid{};
}

Optional<Uuid> memberUuid(Workspace& workspace, std::string_view type, i64 id) {
    auto take = [](const auto& found) -> Optional<Uuid> {
        if (found) return *found;
        return {};
    };
    if (type == "tag") return take(workspace::tagUuidFromId(workspace, TagID{id}));
    if (type == "player") return take(workspace::playerUuidFromId(workspace, PlayerID{id}));
    if (type == "team") return take(workspace::teamUuidFromId(workspace, TeamID{id}));
    return take(workspace::labelUuidFromId(workspace, LabelID{id}));
}

// Keeps the first row of every owner uuid (rows still holding '' count as one owner).
void removeDoubleAvatars(Workspace& workspace, std::string_view table, std::string_view column) {
    workspace::checkSqlName(table);
    workspace::checkSqlName(column);
    SQLite::Statement remove(workspace.database(), fmt::format("DELETE FROM {} WHERE rowid NOT IN (SELECT MIN(rowid) FROM "
                                                               "{} GROUP BY {})",
                                                               table, table, column));
    if (remove.exec() > 0) workspace.softAssertions().report("cleaned-up double uuid");
}

}  // namespace

co::Task<void> Workspace::migrateToVersion31() {
    // With its indexes: every player's four values are looked up by player and key before they
    // are written, which without an index scans the growing table each time. The indexes are
    // the ones the opening creates after the chain anyway.
    co_await workspace::createTablePlayersMetadata(*this, workspace::CreateTableMode::TablesAndIndexes);
    struct Physical {
        i64 id;
        std::string birthDate;
        double height;
        double weight;
        i64 number;
    };
    std::vector<Physical> rows;
    {
        SQLite::Statement query(database(), "SELECT * FROM players");
        while (query.executeStep()) {
            rows.push_back(Physical{query.getColumn("id").getInt64(), query.getColumn("birth_date").getString(),
                                    query.getColumn("height").getDouble(), query.getColumn("weight").getDouble(),
                                    query.getColumn("number").getInt64()});
        }
    }
    for (const Physical& row : rows) {
        const PlayerID id{row.id};
        workspace::playerSetMetadata(*this, id, "birth_date", row.birthDate);
        workspace::playerSetMetadata(*this, id, "height", fmt::format("{:f}", row.height));
        workspace::playerSetMetadata(*this, id, "weight", fmt::format("{:f}", row.weight));
        workspace::playerSetMetadata(*this, id, "number", fmt::format("{}", row.number));
    }
    for (const char* column : {"remote_player_id", "birth_date", "height", "weight", "number"})
        workspace::dropColumn(database(), "players", column);
}

co::Task<void> Workspace::migrateToVersion38() {
    workspace::convertShortcutIdColumn(*this, "tags");
    // Labels gained shortcut ids only with version 26.
    if (versionAtOpen() > 25) workspace::convertShortcutIdColumn(*this, "labels");
    for (const char* table : {"players", "teams", "tag_groups"}) workspace::convertShortcutIdColumn(*this, table);
    co_return;
}

co::Task<void> Workspace::migrateToVersion39() {
    workspace::dropColumn(database(), "teams", "remote_team_id");
    workspace::dropColumn(database(), "matches", "remote_match_id");
    workspace::addColumn(database(), "matches", "host_team_uuid", "BLOB");
    workspace::addColumn(database(), "matches", "guest_team_uuid", "BLOB");
    for (MatchID match : workspace::matchListIds(*this)) {
        Uuid host, guest;
        {
            SQLite::Statement query(database(), "SELECT remote_host_team_id, remote_guest_team_id FROM matches WHERE id=?");
            query.bind(1, static_cast<int64_t>(match.value));
            if (!query.executeStep()) continue;
            host = teamUuidOfColumn(*this, query.getColumn(0));
            guest = teamUuidOfColumn(*this, query.getColumn(1));
        }
        SQLite::Statement update(database(), "UPDATE matches SET host_team_uuid=?, guest_team_uuid=? WHERE id=?");
        workspace::bindUuid(update, 1, host);
        workspace::bindUuid(update, 2, guest);
        update.bind(3, static_cast<int64_t>(match.value));
        update.exec();
    }
    workspace::dropColumn(database(), "matches", "remote_host_team_id");
    workspace::dropColumn(database(), "matches", "remote_guest_team_id");
    workspace::addColumn(database(), "players", "team_uuid", "BLOB");
    // One update sets the uuid for every player of the team; repeating it for each further
    // player of that team would rewrite the same rows again (quadratic in the team's size).
    std::set<i64> teamsWritten;
    for (PlayerID player : workspace::playerListIds(*this)) {
        i64 teamId = 0;
        Uuid team;
        {
            SQLite::Statement query(database(), "SELECT team_id FROM players WHERE id=?");
            query.bind(1, static_cast<int64_t>(player.value));
            if (!query.executeStep()) continue;
            if (query.getColumn(0).isInteger() && teamsWritten.contains(query.getColumn(0).getInt64())) continue;
            team = teamUuidOfColumn(*this, query.getColumn(0));
            if (team.isNull()) continue;
            teamId = query.getColumn(0).getInt64();
            teamsWritten.insert(teamId);
        }
        SQLite::Statement update(database(), "UPDATE players SET team_uuid=? WHERE team_id=?");
        workspace::bindUuid(update, 1, team);
        update.bind(2, static_cast<int64_t>(teamId));
        update.exec();
    }
    workspace::dropColumn(database(), "players", "team_id");
    co_return;
}

co::Task<void> Workspace::migrateToVersion40() {
    workspace::addColumn(database(), "tag_groups_entries", "entry_uuid", "BLOB");
    struct Entry {
        i64 id;
        std::string type;
        i64 memberId;
    };
    std::vector<Entry> entries;
    {
        SQLite::Statement query(database(), "SELECT id, entry_type, entry_id FROM tag_groups_entries");
        while (query.executeStep()) {
            SQLite::Column type = query.getColumn(1);
            SQLite::Column member = query.getColumn(2);
            if (!type.isText() || !member.isInteger()) {
                softAssertions().report("entry");
                continue;
            }
            entries.push_back(Entry{query.getColumn(0).getInt64(), type.getString(), member.getInt64()});
        }
    }
    std::vector<std::pair<i64, Uuid>> resolved;
    for (const Entry& entry : entries) {
        if (entry.type != "tag" && entry.type != "player" && entry.type != "team" && entry.type != "label") {
            softAssertions().report("type");
            continue;
        }
        Optional<Uuid> uuid = memberUuid(*this, entry.type, entry.memberId);
        if (!uuid) {
            softAssertions().report("entry uuid none");
            continue;
        }
        resolved.emplace_back(entry.id, *uuid);
    }
    for (const auto& [id, uuid] : resolved) {
        SQLite::Statement update(database(), "UPDATE tag_groups_entries SET entry_uuid=? WHERE id=?");
        workspace::bindUuid(update, 1, uuid);
        update.bind(2, static_cast<int64_t>(id));
        update.exec();
    }
    log::write(log::Debug, "[Database migration] Dropping index {}", "tag_groups_entries_entry_id");
    workspace::execSql(database(), "DROP INDEX IF EXISTS tag_groups_entries_entry_id");
    workspace::dropColumn(database(), "tag_groups_entries", "entry_id");
    workspace::dropColumn(database(), "tag_groups_entries", "entry_order");
    co_return;
}

co::Task<void> Workspace::migrateToVersion41() {
    workspace::rebuildAvatarTable(database(), "players_avatars", "player_id", "player_uuid");
    workspace::rebuildAvatarTable(database(), "teams_avatars", "team_id", "team_uuid");
    std::vector<workspace::ExtIdRow> players, teams;
    workspace::readExtIds(*this, players, "player_id", "players_avatars2");
    workspace::readExtIds(*this, teams, "team_id", "teams_avatars2");
    for (workspace::ExtIdRow& row : players) {
        auto uuid = workspace::playerUuidFromId(*this, PlayerID{row.extId});
        if (uuid) row.extUuid = *uuid;
        else softAssertions().report("player request none");
    }
    for (workspace::ExtIdRow& row : teams) {
        auto uuid = workspace::teamUuidFromId(*this, TeamID{row.extId});
        if (uuid) row.extUuid = *uuid;
        else softAssertions().report("team request none");
    }
    auto store = [this](const std::vector<workspace::ExtIdRow>& rows, const char* sql) {
        for (const workspace::ExtIdRow& row : rows) {
            if (row.extUuid.isNull()) {
                softAssertions().report("ext_uuid none");
                continue;
            }
            SQLite::Statement update(database(), sql);
            workspace::bindUuid(update, 1, row.extUuid);
            update.bind(2, static_cast<int64_t>(row.id));
            update.exec();
        }
    };
    store(teams, "UPDATE teams_avatars2 SET team_uuid=? WHERE id=?");
    store(players, "UPDATE players_avatars2 SET player_uuid=? WHERE id=?");
    workspace::dropColumn(database(), "players_avatars2", "player_id");
    workspace::dropColumn(database(), "teams_avatars2", "team_id");
    removeDoubleAvatars(*this, "players_avatars2", "player_uuid");
    removeDoubleAvatars(*this, "teams_avatars2", "team_uuid");
    co_return;
}
