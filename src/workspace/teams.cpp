#include "workspace/teams.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/json/json.h"
#include "workspace/entity_cleanup.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/row_read.h"
#include "workspace/sql.h"
#include "workspace/statement_cache.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace {

// The schema version that added teams.shortcut_uuid.
constexpr i32 kTeamShortcutVersion = 38;

db::TeamData readTeamRow(Workspace& workspace, SQLite::Statement& statement) {
    db::TeamData team;
    if (Optional<i64> id = workspace::readIntegerColumn(statement, "id")) team.id = TeamID{*id};
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) team.uuid = *uuid;
    if (Optional<std::string> name = workspace::readTextColumn(statement, "name")) team.name = std::move(*name);
    // A text that is no date keeps the default day.
    if (Optional<std::string> date = workspace::readTextColumn(statement, "creation_date")) Date::parse(*date, team.creation_date);
    team.imported = workspace::readFlagColumn(statement, "imported");
    if (workspace.userVersion() >= kTeamShortcutVersion) {
        if (Optional<Uuid> shortcut = readUuidColumn(statement, "shortcut_uuid")) team.shortcut_uuid = *shortcut;
    }
    return team;
}

// Appends column 0 of every row that holds an integer.
template <class Id>
std::vector<Id> collectTeamIntegerIds(SQLite::Statement& statement) {
    std::vector<Id> ids;
    while (statement.executeStep()) {
        SQLite::Column column = statement.getColumn(0);
        if (column.isInteger()) ids.emplace_back(column.getInt64());
    }
    return ids;
}

}  // namespace

namespace db {

exporter3::AddResult TeamData::collectDependencies(exporter3::DependencyList& list) const {
    const exporter3::AddResult own = list.add(exporter3::EntityKind::Team, uuid);
    if (own == exporter3::AddResult::added) list.add(exporter3::EntityKind::Shortcut, shortcut_uuid);
    return own;
}

JsonResult TeamData::toJSON(ojson::Object& object) const {
    if (JsonResult common = EntityData::toJSON(object); !common) return common;
    object.setString("creation_date", creation_date.toString());
    object.setString("name", name);
    writeOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    return {};
}

JsonResult TeamData::fromJSON(const ojson::Object& object) {
    if (JsonResult common = EntityData::fromJSON(object); !common) return common;
    std::string date;
    if (JsonResult read = readRequiredString(object, "creation_date", date); !read) return read;
    if (!Date::parse(date, creation_date)) return makeError("");
    if (JsonResult read = readRequiredString(object, "name", name); !read) return read;
    readOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    return {};
}

}  // namespace db

namespace workspace {

bool teamExists(Workspace& workspace, TeamID id) {
    workspace.assertThread();
    CachedStatement statement = workspace.statements().borrow("SELECT COUNT(*) FROM teams WHERE teams.id = ?");
    statement->bind(1, static_cast<int64_t>(id.value));
    return statement->executeStep() && statement->getColumn(0).getInt64() > 0;
}

std::vector<TeamID> teamListIds(Workspace& workspace) {
    workspace.assertThread();
    CachedStatement statement = workspace.statements().borrow("SELECT id FROM teams ORDER BY id");
    return collectTeamIntegerIds<TeamID>(*statement);
}

std::vector<PlayerID> teamPlayerIds(Workspace& workspace, const Uuid& teamUuid) {
    CachedStatement statement = workspace.statements().borrow("SELECT id FROM players WHERE team_uuid=?");
    bindUuid(*statement, 1, teamUuid);
    return collectTeamIntegerIds<PlayerID>(*statement);
}

std::vector<TeamID> teamIdsByName(Workspace& workspace, std::string_view name) {
    workspace.assertThread();
    CachedStatement statement = workspace.statements().borrow("SELECT id FROM teams WHERE teams.name=?");
    statement->bind(1, std::string(name));
    std::vector<TeamID> ids;
    while (statement->executeStep()) ids.emplace_back(statement->getColumn(0).getInt64());
    return ids;
}

std::vector<Uuid> teamUuidsByName(Workspace& workspace, std::string_view name) {
    workspace.assertThread();
    CachedStatement statement = workspace.statements().borrow("SELECT uuid FROM teams WHERE teams.name=?");
    statement->bind(1, std::string(name));
    std::vector<Uuid> uuids;
    while (statement->executeStep()) {
        if (Optional<Uuid> uuid = readUuidColumn(*statement, 0)) uuids.push_back(*uuid);
    }
    return uuids;
}

Expected<TeamID, db::LookupError> teamIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    CachedStatement statement = workspace.statements().borrow("SELECT id FROM teams WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(*statement, uuid);
    if (!id) return std::unexpected(id.error());
    return TeamID{*id};
}

Expected<Uuid, db::LookupError> teamUuidFromId(Workspace& workspace, TeamID id) {
    CachedStatement statement = workspace.statements().borrow("SELECT uuid FROM teams WHERE id = ?");
    return lookupRowUuid(*statement, id.value);
}

bool teamGet(Workspace& workspace, TeamID id, db::TeamData& team) {
    workspace.assertThread();
    CachedStatement statement = workspace.statements().borrow("SELECT * FROM teams WHERE id = ?");
    statement->bind(1, static_cast<int64_t>(id.value));
    if (!statement->executeStep()) return false;
    team = readTeamRow(workspace, *statement);
    return true;
}

Optional<db::TeamData> teamGetByUuid(Workspace& workspace, const Uuid& uuid) {
    CachedStatement statement = workspace.statements().borrow("SELECT * FROM teams WHERE uuid = ?");
    bindUuid(*statement, 1, uuid);
    if (!statement->executeStep()) return {};
    return readTeamRow(workspace, *statement);
}

bool teamSave(Workspace& workspace, db::TeamData& team) {
    workspace.assertThread();
    const bool withShortcut = workspace.userVersion() >= kTeamShortcutVersion;
    if (team.uuid.isNull()) team.uuid = Uuid::random();
    CachedStatement statement = workspace.statements().borrow(withShortcut
            ? "INSERT OR REPLACE INTO teams (id, name, creation_date, imported, uuid, shortcut_uuid) VALUES (?,?,?,?,?,?)"
            : "INSERT OR REPLACE INTO teams (id, name, creation_date, imported, uuid) VALUES (?,?,?,?,?)");
    if (team.id) statement->bind(1, static_cast<int64_t>(team.id->value));
    statement->bind(2, team.name);
    statement->bind(3, team.creation_date.toString());
    statement->bind(4, team.imported ? 1 : 0);
    bindUuid(*statement, 5, team.uuid);
    if (withShortcut) bindUuid(*statement, 6, team.shortcut_uuid);
    statement->exec();
    if (team.id) {
        workspace.notifyEntityChange(workspace.teamsChanged, *team.id, EntityChange::changed);
    } else {
        team.id = TeamID{workspace.database().getLastInsertRowid()};
        workspace.notifyEntityChange(workspace.teamsChanged, *team.id, EntityChange::created);
    }
    return true;
}

AsyncResult<> teamRemove(Workspace& workspace, TeamID id) {
    workspace.assertThread();
    workspace.notifyEntityChange(workspace.teamsChanged, id, EntityChange::removed);
    AtomicScope scope(workspace);
    if (Expected<Uuid, db::LookupError> uuid = teamUuidFromId(workspace, id)) {
        tagGroupEntriesRemove(workspace, TagGroupEntryType::team, *uuid);
        teamAvatarRemove(workspace, *uuid);
    }
    CachedStatement remove = workspace.statements().borrow("DELETE FROM teams WHERE teams.id=?");
    remove->bind(1, static_cast<int64_t>(id.value));
    const int deleted = remove->exec();
    scope.release();
    if (deleted == 0) return AsyncResult<>::error("Not found");
    return {};
}

}  // namespace workspace
