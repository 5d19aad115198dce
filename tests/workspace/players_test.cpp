#include <gtest/gtest.h>

#include <SQLiteCpp/Exception.h>

#include "workspace/players.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;

class PlayersTest : public ws_test::EntityFixture {
protected:
    PlayerID addPlayer(std::string name, std::unordered_map<std::string, std::string> metadata = {}) {
        db::PlayerData player;
        player.name = std::move(name);
        player.metadata = std::move(metadata);
        workspace::playerSave(*ws, player);
        return *player.id;
    }

    std::string metadataRows(PlayerID id) {
        return value(fmt::format("SELECT group_concat(key || '=' || value, ',') FROM (SELECT key, value FROM "
                                 "players_metadata WHERE player_id = {} ORDER BY key)",
                                 id.value));
    }
};

TEST_F(PlayersTest, SaveCreatesThenRewritesUnderTheSameId) {
    ws_test::ChangeRecorder<PlayerID> changes(ws->playersChanged);
    db::PlayerData player;
    player.name = "Ada";
    ASSERT_TRUE(workspace::playerSave(*ws, player));
    ASSERT_TRUE(player.id.has_value());
    const Uuid drawn = player.uuid;
    EXPECT_TRUE(drawn.isValid());

    player.name = "Ada L.";
    workspace::playerSave(*ws, player);
    EXPECT_EQ(player.uuid, drawn);
    const std::vector<std::pair<PlayerID, EntityChange>> expected = {{*player.id, EntityChange::created},
                                                                     {*player.id, EntityChange::changed}};
    EXPECT_EQ(changes.seen, expected);

    db::PlayerData read;
    ASSERT_TRUE(workspace::playerGet(*ws, *player.id, read));
    EXPECT_EQ(read.name, "Ada L.");
    EXPECT_EQ(read.uuid, drawn);
    // Not imported is stored as NULL and still reads as false.
    EXPECT_EQ(value("SELECT typeof(imported) FROM players"), "null");
    EXPECT_FALSE(read.imported);
    EXPECT_EQ(workspace::playerListIds(*ws), std::vector<PlayerID>{*player.id});
}

TEST_F(PlayersTest, SavingAnIdThatIsGoneInsertsItAgainAsChanged) {
    db::PlayerData player;
    player.name = "Gone";
    workspace::playerSave(*ws, player);
    exec("DELETE FROM players");
    ws_test::ChangeRecorder<PlayerID> changes(ws->playersChanged);
    workspace::playerSave(*ws, player);
    EXPECT_TRUE(workspace::playerExists(*ws, *player.id));
    ASSERT_EQ(changes.seen.size(), 1u);
    EXPECT_EQ(changes.seen[0], std::make_pair(*player.id, EntityChange::changed));
}

TEST_F(PlayersTest, RemoveAnnouncesFirstThenDeletesWithItsReferences) {
    const PlayerID id = addPlayer("Ada", {{"number", "10"}});
    const PlayerID other = addPlayer("Bea", {{"number", "11"}});
    const Uuid uuid = *workspace::playerUuidFromId(*ws, id);
    exec(fmt::format("INSERT INTO tag_groups_entries (tag_group_id, entry_type, entry_uuid) VALUES (1, 'player', {0}),"
                     " (1, 'team', {0})",
                     blobLiteral(uuid)));
    exec(fmt::format("INSERT INTO players_avatars2 (player_uuid, image_data) VALUES ({}, x'00')", blobLiteral(uuid)));

    ws_test::ChangeRecorder<PlayerID> changes(ws->playersChanged);
    bool rowSeenByListener = false;
    changes.onEmit = [&](const PlayerID& removed, const EntityChange&) {
        rowSeenByListener = workspace::playerExists(*ws, removed);
    };
    const AsyncResult<> removed = workspace::playerRemove(*ws, id);
    EXPECT_TRUE(removed.ok());
    EXPECT_TRUE(rowSeenByListener);
    EXPECT_EQ(changes.seen, (std::vector<std::pair<PlayerID, EntityChange>>{{id, EntityChange::removed}}));
    EXPECT_FALSE(workspace::playerExists(*ws, id));
    EXPECT_EQ(value("SELECT group_concat(entry_type) FROM tag_groups_entries"), "team");
    EXPECT_EQ(value("SELECT COUNT(*) FROM players_avatars2"), "0");
    EXPECT_EQ(metadataRows(id), "NULL");
    EXPECT_EQ(metadataRows(other), "number=11");

    // A missing id is still announced, and reported.
    const AsyncResult<> again = workspace::playerRemove(*ws, id);
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.errorText(), "Not found");
    EXPECT_EQ(changes.seen.size(), 2u);
}

TEST_F(PlayersTest, FindByNameTrimsBothSidesAndKeepsCase) {
    const PlayerID plain = addPlayer("Ada Lovelace");
    const PlayerID padded = addPlayer("\tAda Lovelace  ");
    addPlayer("ada lovelace");
    addPlayer("Ada  Lovelace");
    const auto found = workspace::playerFindByName(*ws, "  Ada Lovelace\n");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, plain);
    EXPECT_EQ(found[1].first, padded);
    EXPECT_EQ(found[0].second, *workspace::playerUuidFromId(*ws, plain));
}

TEST_F(PlayersTest, MetadataUpsertKeepsOneRowPerKey) {
    const PlayerID id = addPlayer("Ada");
    workspace::playerSetMetadata(*ws, id, "height", "170");
    const std::string rowId = value("SELECT id FROM players_metadata WHERE key = 'height'");
    workspace::playerSetMetadata(*ws, id, "height", "171");
    EXPECT_EQ(value("SELECT COUNT(*) FROM players_metadata"), "1");
    EXPECT_EQ(value("SELECT id || ':' || value FROM players_metadata"), rowId + ":171");
}

TEST_F(PlayersTest, SaveMakesStoredMetadataEqualTheRecord) {
    // A new player's metadata is written by its first save.
    const PlayerID id = addPlayer("Ada", {{"number", "10"}, {"weight", "60"}, {"custom", "x"}});
    const PlayerID other = addPlayer("Bea", {{"weight", "70"}});
    EXPECT_EQ(metadataRows(id), "custom=x,number=10,weight=60");

    db::PlayerData player;
    ASSERT_TRUE(workspace::playerGet(*ws, id, player));
    EXPECT_EQ(player.metadataValue(PlayerMetadataType::number), std::optional<std::string_view>("10"));
    player.removeMetadata(PlayerMetadataType::weight);
    player.setMetadata(PlayerMetadataType::number, "9");
    player.setMetadata(PlayerMetadataType::flagCode, "fr");
    workspace::playerSave(*ws, player);
    EXPECT_EQ(metadataRows(id), "custom=x,flag_code=fr,number=9");
    EXPECT_EQ(metadataRows(other), "weight=70");

    EXPECT_EQ(playerMetadataKey(static_cast<PlayerMetadataType>(7)), "");
    EXPECT_EQ(playerMetadataTypeFromKey("flag_code"), std::optional(PlayerMetadataType::flagCode));
    EXPECT_FALSE(playerMetadataTypeFromKey("Number").has_value());
}

// A failure in the middle of a save or a remove leaves everything as it was before the call.
TEST_F(PlayersTest, FailedSaveOrRemoveLeavesNothingHalfDone) {
    const PlayerID id = addPlayer("Ada", {{"number", "10"}});
    const Uuid uuid = *workspace::playerUuidFromId(*ws, id);
    exec("CREATE TRIGGER refuse_metadata BEFORE INSERT ON players_metadata WHEN NEW.key = 'boom' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ws_test::ChangeRecorder<PlayerID> changes(ws->playersChanged);

    db::PlayerData player;
    ASSERT_TRUE(workspace::playerGet(*ws, id, player));
    player.name = "Renamed";
    player.metadata = {{"boom", "1"}};
    EXPECT_THROW(workspace::playerSave(*ws, player), SQLite::Exception);
    EXPECT_EQ(value(fmt::format("SELECT name FROM players WHERE id = {}", id.value)), "Ada");
    EXPECT_EQ(metadataRows(id), "number=10");
    EXPECT_TRUE(changes.seen.empty());

    exec(fmt::format("INSERT INTO tag_groups_entries (tag_group_id, entry_type, entry_uuid) VALUES (1, 'player', {})",
                     blobLiteral(uuid)));
    exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON players BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(workspace::playerRemove(*ws, id), SQLite::Exception);
    EXPECT_TRUE(workspace::playerExists(*ws, id));
    EXPECT_EQ(metadataRows(id), "number=10");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tag_groups_entries"), "1");
    // The workspace goes on working after the failures.
    exec("DROP TRIGGER refuse_delete");
    EXPECT_TRUE(workspace::playerRemove(*ws, id).ok());
}

TEST_F(PlayersTest, GetByUuidTellsMissingFromUnreadable) {
    const PlayerID id = addPlayer("Ada");
    const Uuid uuid = *workspace::playerUuidFromId(*ws, id);
    const auto found = workspace::playerGetByUuid(*ws, uuid);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "Ada");
    EXPECT_EQ(found->id, std::optional(id));
    const auto missing = workspace::playerGetByUuid(*ws, filledUuid(0x42));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(), db::LookupError::NotFound);

    db::PlayerData untouched;
    untouched.name = "keep";
    EXPECT_FALSE(workspace::playerGet(*ws, PlayerID{id.value + 100}, untouched));
    EXPECT_EQ(untouched.name, "keep");
}

}  // namespace
