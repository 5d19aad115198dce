#pragma once
// The players table and its companion players_metadata (free key/value pairs per player: shirt
// number, nationality flag, birth date, weight, height), with the row record db::PlayerData and
// its JSON form. Every accessor takes the open Workspace& first and runs on its thread; SQL
// errors raise SQLite::Exception, a missing row is a result.
//
//   db::PlayerData player;
//   player.name = "Ada";
//   player.setMetadata(PlayerMetadataType::number, "10");
//   workspace::playerSave(ws, player);      // inserts; player.id and player.uuid are set
//   workspace::playerRemove(ws, *player.id);

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_data.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"

class Workspace;

// The metadata keys the program itself reads and writes.
enum class PlayerMetadataType : u32 { birthDate = 0, weight = 1, height = 2, number = 3, flagCode = 4 };

// "birth_date", "weight", "height", "number", "flag_code"; the empty text for any other value.
std::string_view playerMetadataKey(PlayerMetadataType type);
// The type of exactly that key text (case-sensitive); empty for any other text.
Optional<PlayerMetadataType> playerMetadataTypeFromKey(std::string_view key);

namespace db {

struct PlayerData : EntityData {
    Optional<PlayerID> id;
    std::string name;
    // Set when an import of another tool's tagging file created the player.
    bool imported = false;
    std::unordered_map<std::string, std::string> metadata;
    Uuid shortcut_uuid;
    Uuid team_uuid;

    // Adds itself as player; only when added, its shortcut and its team.
    exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const override;
    // "uuid", "name", then "shortcut_uuid" and "team_uuid" when set, "metadata" when not empty.
    JsonResult toJSON(ojson::Object& object) const override;
    // Stops at the first failure ("UUID not set", then `entry "name" not found`).
    JsonResult fromJSON(const ojson::Object& object) override;

    // A view of the value (valid until the map changes); empty when the key is absent.
    Optional<std::string_view> metadataValue(PlayerMetadataType type) const;
    void setMetadata(PlayerMetadataType type, std::string value);
    void removeMetadata(PlayerMetadataType type);
    void removeMetadataKey(std::string_view key);
};

}  // namespace db

namespace workspace {

bool playerExists(Workspace& workspace, PlayerID id);
// Every player id, ascending.
std::vector<PlayerID> playerListIds(Workspace& workspace);
// The players whose team_uuid is the uuid (a nil uuid matches none), in no set order.
std::vector<PlayerID> playerListIdsOfTeam(Workspace& workspace, const Uuid& teamUuid);
// Players whose name equals the given one with white space trimmed at both ends of both, byte
// for byte (no case folding). Importers match incoming names with it.
std::vector<std::pair<PlayerID, Uuid>> playerFindByName(Workspace& workspace, std::string_view name);
// The name as playerFindByName compares it: white space trimmed at both ends.
std::string_view playerNameTrimmed(std::string_view name);

Expected<PlayerID, db::LookupError> playerIdFromUuid(Workspace& workspace, const Uuid& uuid);
Expected<Uuid, db::LookupError> playerUuidFromId(Workspace& workspace, PlayerID id);

// Reads the row and its metadata into `player`; false (record untouched) without such a row.
bool playerGet(Workspace& workspace, PlayerID id, db::PlayerData& player);
Expected<db::PlayerData, db::LookupError> playerGetByUuid(Workspace& workspace, const Uuid& uuid);

// The player's metadata rows, key to value.
std::unordered_map<std::string, std::string> playerMetadataLoad(Workspace& workspace, PlayerID id);
// Inserts the pair, or replaces the value of the row with the same player and key in place.
void playerSetMetadata(Workspace& workspace, PlayerID id, std::string_view key, std::string_view value);

// Inserts (no id: draws a uuid when nil, stores the new id, emits created) or rewrites the row
// (emits changed), and makes the stored metadata equal the record's map, all in one step: a
// failure leaves neither the row nor the metadata half written. Schemas below 38 have no
// shortcut column and get the five-column statement.
bool playerSave(Workspace& workspace, db::PlayerData& player);
// Emits removed, then deletes the player's tag-group memberships, avatar, metadata and row in
// one step; "Not found" when there was no row.
AsyncResult<> playerRemove(Workspace& workspace, PlayerID id);

}  // namespace workspace
