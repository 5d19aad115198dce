#include "workspace/players.h"

#include <array>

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

// The schema version that added players.shortcut_uuid.
constexpr i32 kPlayerShortcutVersion = 38;

constexpr std::array<std::string_view, 5> kPlayerMetadataKeys = {"birth_date", "weight", "height", "number",
                                                                 "flag_code"};

std::string_view trimPlayerName(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// One row of SELECT * FROM players; empty when its id is not an integer.
Optional<db::PlayerData> readPlayerRow(Workspace& workspace, SQLite::Statement& statement) {
    const Optional<i64> id = workspace::readIntegerColumn(statement, "id");
    if (!id) return {};
    db::PlayerData player;
    player.id = PlayerID{*id};
    if (Optional<std::string> name = workspace::readTextColumn(statement, "name")) player.name = std::move(*name);
    player.imported = workspace::readFlagColumn(statement, "imported");
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) player.uuid = *uuid;
    if (Optional<Uuid> team = readUuidColumn(statement, "team_uuid")) player.team_uuid = *team;
    // Older schemas have no shortcut column.
    if (workspace.userVersion() >= kPlayerShortcutVersion) {
        if (Optional<Uuid> shortcut = readUuidColumn(statement, "shortcut_uuid")) player.shortcut_uuid = *shortcut;
    }
    player.metadata = workspace::playerMetadataLoad(workspace, *player.id);
    return player;
}

// Makes the stored pairs of the player equal the map.
void syncPlayerMetadata(Workspace& workspace, PlayerID id, const std::unordered_map<std::string, std::string>& metadata) {
    const std::unordered_map<std::string, std::string> stored = workspace::playerMetadataLoad(workspace, id);
    for (const auto& [key, value] : metadata) {
        const auto old = stored.find(key);
        if (old == stored.end() || old->second != value) workspace::playerSetMetadata(workspace, id, key, value);
    }
    for (const auto& [key, value] : stored) {
        if (metadata.contains(key)) continue;
        workspace.assertThread();
        workspace::CachedStatement remove = workspace.statements().borrow("DELETE FROM players_metadata WHERE player_id=? AND key=?");
        remove->bind(1, static_cast<int64_t>(id.value));
        remove->bind(2, key);
        remove->exec();
    }
}

}  // namespace

std::string_view playerMetadataKey(PlayerMetadataType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kPlayerMetadataKeys.size() ? kPlayerMetadataKeys[index] : std::string_view{};
}

Optional<PlayerMetadataType> playerMetadataTypeFromKey(std::string_view key) {
    for (std::size_t i = 0; i < kPlayerMetadataKeys.size(); ++i) {
        if (kPlayerMetadataKeys[i] == key) return static_cast<PlayerMetadataType>(i);
    }
    return {};
}

namespace db {

exporter3::AddResult PlayerData::collectDependencies(exporter3::DependencyList& list) const {
    const exporter3::AddResult own = list.add(exporter3::EntityKind::Player, uuid);
    if (own != exporter3::AddResult::added) return own;
    list.add(exporter3::EntityKind::Shortcut, shortcut_uuid);
    list.add(exporter3::EntityKind::Team, team_uuid);
    return own;
}

JsonResult PlayerData::toJSON(ojson::Object& object) const {
    if (JsonResult common = EntityData::toJSON(object); !common) return common;
    object.setString("name", name);
    writeOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    writeOptionalUuid(object, "team_uuid", team_uuid);
    if (!metadata.empty()) {
        ojson::Object& members = object.putObject("metadata");
        for (const auto& [key, value] : metadata) members.setString(key, value);
    }
    return {};
}

JsonResult PlayerData::fromJSON(const ojson::Object& object) {
    if (JsonResult common = EntityData::fromJSON(object); !common) return common;
    if (JsonResult read = readRequiredString(object, "name", name); !read) return read;
    readOptionalUuid(object, "shortcut_uuid", shortcut_uuid);
    readOptionalUuid(object, "team_uuid", team_uuid);
    metadata.clear();
    if (const ojson::Object* members = object.tryGetObject("metadata")) {
        for (const ojson::Member& member : *members) {
            if (const ojson::String* text = member.value->asString()) metadata[member.key] = text->payload();
        }
    }
    return {};
}

Optional<std::string_view> PlayerData::metadataValue(PlayerMetadataType type) const {
    const auto it = metadata.find(std::string(playerMetadataKey(type)));
    if (it == metadata.end()) return {};
    return std::string_view(it->second);
}

void PlayerData::setMetadata(PlayerMetadataType type, std::string value) {
    metadata[std::string(playerMetadataKey(type))] = std::move(value);
}

void PlayerData::removeMetadata(PlayerMetadataType type) {
    removeMetadataKey(playerMetadataKey(type));
}

void PlayerData::removeMetadataKey(std::string_view key) {
    metadata.erase(std::string(key));
}

}  // namespace db

namespace workspace {

bool playerExists(Workspace& workspace, PlayerID id) {
    workspace.assertThread();
    CachedStatement statement = workspace.statements().borrow("SELECT COUNT(*) FROM players WHERE players.id = ?");
    statement->bind(1, static_cast<int64_t>(id.value));
    return statement->executeStep() && statement->getColumn(0).getInt64() > 0;
}

std::vector<PlayerID> playerListIds(Workspace& workspace) {
    workspace.assertThread();
    std::vector<PlayerID> ids;
    CachedStatement statement = workspace.statements().borrow("SELECT id FROM players ORDER BY id");
    while (statement->executeStep()) ids.emplace_back(statement->getColumn(0).getInt64());
    return ids;
}

std::vector<PlayerID> playerListIdsOfTeam(Workspace& workspace, const Uuid& teamUuid) {
    workspace.assertThread();
    std::vector<PlayerID> ids;
    CachedStatement statement = workspace.statements().borrow("SELECT id FROM players WHERE players.team_uuid=?");
    bindUuid(*statement, 1, teamUuid);
    while (statement->executeStep()) ids.emplace_back(statement->getColumn(0).getInt64());
    return ids;
}

std::string_view playerNameTrimmed(std::string_view name) { return trimPlayerName(name); }

std::vector<std::pair<PlayerID, Uuid>> playerFindByName(Workspace& workspace, std::string_view name) {
    workspace.assertThread();
    const std::string_view wanted = trimPlayerName(name);
    std::vector<std::pair<PlayerID, Uuid>> found;
    CachedStatement statement = workspace.statements().borrow("SELECT id, uuid, name FROM players");
    while (statement->executeStep()) {
        const std::string stored = statement->getColumn(2).getString();
        if (trimPlayerName(stored) != wanted) continue;
        found.emplace_back(PlayerID{statement->getColumn(0).getInt64()}, readUuidColumn(*statement, 1).value_or(Uuid{}));
    }
    return found;
}

Expected<PlayerID, db::LookupError> playerIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    CachedStatement statement = workspace.statements().borrow("SELECT id FROM players WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(*statement, uuid);
    if (!id) return std::unexpected(id.error());
    return PlayerID{*id};
}

Expected<Uuid, db::LookupError> playerUuidFromId(Workspace& workspace, PlayerID id) {
    CachedStatement statement = workspace.statements().borrow("SELECT uuid FROM players WHERE id = ?");
    return lookupRowUuid(*statement, id.value);
}

bool playerGet(Workspace& workspace, PlayerID id, db::PlayerData& player) {
    workspace.assertThread();
    CachedStatement statement = workspace.statements().borrow("SELECT * FROM players WHERE id = ?");
    statement->bind(1, static_cast<int64_t>(id.value));
    if (!statement->executeStep()) return false;
    Optional<db::PlayerData> read = readPlayerRow(workspace, *statement);
    if (!read) return false;
    player = std::move(*read);
    return true;
}

Expected<db::PlayerData, db::LookupError> playerGetByUuid(Workspace& workspace, const Uuid& uuid) {
    CachedStatement statement = workspace.statements().borrow("SELECT * FROM players WHERE uuid = ?");
    bindUuid(*statement, 1, uuid);
    if (!statement->executeStep()) return std::unexpected(db::LookupError::NotFound);
    Optional<db::PlayerData> read = readPlayerRow(workspace, *statement);
    if (!read) return std::unexpected(db::LookupError::WrongType);
    return std::move(*read);
}

std::unordered_map<std::string, std::string> playerMetadataLoad(Workspace& workspace, PlayerID id) {
    std::unordered_map<std::string, std::string> metadata;
    CachedStatement statement = workspace.statements().borrow("SELECT key, value FROM players_metadata WHERE player_id=?");
    statement->bind(1, static_cast<int64_t>(id.value));
    while (statement->executeStep()) {
        metadata[statement->getColumn(0).getString()] = statement->getColumn(1).getString();
    }
    return metadata;
}

void playerSetMetadata(Workspace& workspace, PlayerID id, std::string_view key, std::string_view value) {
    workspace.assertThread();
    Optional<i64> rowId;
    {
        CachedStatement find = workspace.statements().borrow("SELECT id, value FROM players_metadata WHERE player_id=? AND key=?");
        find->bind(1, static_cast<int64_t>(id.value));
        find->bind(2, std::string(key));
        if (find->executeStep()) rowId = find->getColumn(0).getInt64();
    }
    CachedStatement write = workspace.statements().borrow("INSERT OR REPLACE INTO players_metadata(id, player_id, key, value) VALUES (?,?,?,?)");
    if (rowId) write->bind(1, static_cast<int64_t>(*rowId));
    write->bind(2, static_cast<int64_t>(id.value));
    write->bind(3, std::string(key));
    write->bind(4, std::string(value));
    write->exec();
}

bool playerSave(Workspace& workspace, db::PlayerData& player) {
    workspace.assertThread();
    if (player.uuid.isNull()) player.uuid = Uuid::random();
    // Schemas older than the shortcut column get the statement without it, as teams do; naming
    // the missing column would make every save of a migration step fail.
    const bool withShortcut = workspace.userVersion() >= kPlayerShortcutVersion;
    AtomicScope scope(workspace);
    CachedStatement statement = workspace.statements().borrow(withShortcut
            ? "INSERT OR REPLACE INTO players (id, team_uuid, name, imported, uuid, shortcut_uuid) VALUES (?,?,?,?,?,?)"
            : "INSERT OR REPLACE INTO players (id, team_uuid, name, imported, uuid) VALUES (?,?,?,?,?)");
    if (player.id) statement->bind(1, static_cast<int64_t>(player.id->value));
    bindUuid(*statement, 2, player.team_uuid);
    statement->bind(3, player.name);
    // Not imported stays NULL, which reads back as false.
    if (player.imported) statement->bind(4, 1);
    bindUuid(*statement, 5, player.uuid);
    if (withShortcut) bindUuid(*statement, 6, player.shortcut_uuid);
    statement->exec();
    const bool existed = player.id.has_value();
    const PlayerID id = existed ? *player.id : PlayerID{workspace.database().getLastInsertRowid()};
    // A new player's metadata is written at once as well; a caller never has to save twice.
    syncPlayerMetadata(workspace, id, player.metadata);
    scope.release();
    player.id = id;
    workspace.notifyEntityChange(workspace.playersChanged, id, existed ? EntityChange::changed : EntityChange::created);
    return true;
}

AsyncResult<> playerRemove(Workspace& workspace, PlayerID id) {
    workspace.assertThread();
    workspace.notifyEntityChange(workspace.playersChanged, id, EntityChange::removed);
    AtomicScope scope(workspace);
    if (Expected<Uuid, db::LookupError> uuid = playerUuidFromId(workspace, id)) {
        tagGroupEntriesRemove(workspace, TagGroupEntryType::player, *uuid);
        playerAvatarRemove(workspace, *uuid);
    }
    workspace.assertThread();
    {
        CachedStatement metadata = workspace.statements().borrow("DELETE FROM players_metadata WHERE player_id=?");
        metadata->bind(1, static_cast<int64_t>(id.value));
        metadata->exec();
    }
    CachedStatement remove = workspace.statements().borrow("DELETE FROM players WHERE players.id=?");
    remove->bind(1, static_cast<int64_t>(id.value));
    const int deleted = remove->exec();
    scope.release();
    if (deleted == 0) return AsyncResult<>::error("Not found");
    return {};
}

}  // namespace workspace
