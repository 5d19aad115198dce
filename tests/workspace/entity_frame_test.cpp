#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "util/json/json.h"
#include "workspace/entity_data.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/players.h"
#include "workspace/teams.h"
#include "entity_test_support.h"

namespace {

using exporter3::AddResult;
using exporter3::EntityKind;
using ws_test::blobLiteral;
using ws_test::filledUuid;

class EntityFrameTest : public ws_test::EntityFixture {};

// Every uuid column goes through the same rules: only a BLOB of at least 16 bytes is a uuid.
TEST_F(EntityFrameTest, UuidColumnsReadOnlyFromBlobsOfSixteenBytesOrMore) {
    struct Case {
        const char* literal;
        bool hasUuid;
    };
    const Case cases[] = {
        {"NULL", false},
        {"'0101010101010101'", false},
        {"x'010101010101010101010101010101'", false},  // 15 bytes
        {"x'01010101010101010101010101010101'", true},
        {"x'0101010101010101010101010101010102'", true},  // 17 bytes: the first 16 count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        exec(fmt::format("INSERT INTO players (uuid, name) VALUES ({}, 'p')", c.literal));
        const PlayerID id{ws->database().getLastInsertRowid()};
        const Expected<Uuid, db::LookupError> uuid = workspace::playerUuidFromId(*ws, id);
        db::PlayerData player;
        ASSERT_TRUE(workspace::playerGet(*ws, id, player));
        if (c.hasUuid) {
            ASSERT_TRUE(uuid.has_value());
            EXPECT_EQ(*uuid, filledUuid(1));
            EXPECT_EQ(player.uuid, filledUuid(1));
        } else {
            ASSERT_FALSE(uuid.has_value());
            EXPECT_EQ(uuid.error(), db::LookupError::WrongType);
            EXPECT_TRUE(player.uuid.isNull());
        }
        exec("DELETE FROM players");
    }
    const Expected<Uuid, db::LookupError> missing = workspace::playerUuidFromId(*ws, PlayerID{999});
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(), db::LookupError::NotFound);
}

TEST_F(EntityFrameTest, NilUuidIsBoundAsNullAndMatchesNothing) {
    exec("INSERT INTO players (uuid, team_uuid, name) VALUES (NULL, NULL, 'no uuid')");
    const Expected<PlayerID, db::LookupError> byNil = workspace::playerIdFromUuid(*ws, Uuid{});
    ASSERT_FALSE(byNil.has_value());
    EXPECT_EQ(byNil.error(), db::LookupError::NotFound);
    EXPECT_TRUE(workspace::playerListIdsOfTeam(*ws, Uuid{}).empty());

    db::PlayerData player;
    player.name = "x";
    player.uuid = filledUuid(7);
    workspace::playerSave(*ws, player);
    EXPECT_EQ(value(fmt::format("SELECT typeof(team_uuid) || typeof(shortcut_uuid) || length(uuid) FROM players "
                                "WHERE id = {}",
                                player.id->value)),
              "nullnull16");
    const Expected<PlayerID, db::LookupError> found = workspace::playerIdFromUuid(*ws, filledUuid(7));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, *player.id);
}

TEST(EntityIdKinds, EveryKindConvertsBothWays) {
    struct Case {
        EntityKind kind;
        std::size_t alternative;
    };
    // Tagging, tag group and tag stand in another order among the alternatives than the kinds.
    const Case cases[] = {
        {EntityKind::CodingBoard, 0}, {EntityKind::Comment, 1}, {EntityKind::Kit, 2},  {EntityKind::Label, 3},
        {EntityKind::Match, 4},       {EntityKind::Player, 5},  {EntityKind::Report, 6}, {EntityKind::TagGroup, 8},
        {EntityKind::Tag, 9},         {EntityKind::Tagging, 7}, {EntityKind::Team, 10}, {EntityKind::Shortcut, 11},
    };
    static_assert(std::size(cases) == exporter3::kEntityKindCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const EntityId id = entityIdFromKind(c.kind, -3);
        EXPECT_EQ(id.index(), c.alternative);
        EXPECT_EQ(entityIdKind(id), c.kind);
    }
    // One tag_groups row wrapped both ways answers the kind of the wrapping, not of the row.
    const EntityId kit(std::in_place_index<entity_id_index::Kit>, 4);
    const EntityId group(std::in_place_index<entity_id_index::TagGroup>, 4);
    EXPECT_EQ(entityIdKind(kit), EntityKind::Kit);
    EXPECT_EQ(entityIdKind(group), EntityKind::TagGroup);
    EXPECT_EQ(std::get<entity_id_index::Kit>(entityIdFromKind(EntityKind::Kit, 4)), TagGroupID{4});
    EXPECT_THROW(entityIdFromKind(static_cast<EntityKind>(12), 1), std::runtime_error);
}

TEST(EntityDependencies, ListKeepsEachEntityOnceAndStopsAtKnownRecords) {
    exporter3::DependencyList list;
    EXPECT_EQ(list.add(EntityKind::Tag, Uuid{}), AddResult::nilUuid);
    EXPECT_EQ(list.add(EntityKind::Tag, filledUuid(1)), AddResult::added);
    EXPECT_EQ(list.add(EntityKind::Tag, filledUuid(1)), AddResult::alreadyListed);
    // The same bytes under another kind are another entity.
    EXPECT_EQ(list.add(EntityKind::Kit, filledUuid(1)), AddResult::added);
    EXPECT_EQ(list.add(EntityKind::TagGroup, filledUuid(1)), AddResult::added);
    EXPECT_THROW(exporter3::EntityUuid(EntityKind::Match, filledUuid(2)), std::runtime_error);
    EXPECT_FALSE(exporter3::EntityUuid::tryMake(EntityKind::Match, filledUuid(2)).has_value());

    db::PlayerData player;
    player.uuid = filledUuid(3);
    player.team_uuid = filledUuid(4);  // no shortcut: the nil one is not listed
    EXPECT_EQ(player.collectDependencies(list), AddResult::added);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list.entries()[3], exporter3::EntityUuid(EntityKind::Player, filledUuid(3)));
    EXPECT_EQ(list.entries()[4], exporter3::EntityUuid(EntityKind::Team, filledUuid(4)));

    // A record already listed adds nothing of its references.
    player.shortcut_uuid = filledUuid(5);
    EXPECT_EQ(player.collectDependencies(list), AddResult::alreadyListed);
    EXPECT_EQ(list.size(), 5u);
    db::TeamData team;
    EXPECT_EQ(team.collectDependencies(list), AddResult::nilUuid);
}

TEST(EntityJson, CommonUuidAndRequiredKeys) {
    // A record without uuid writes nothing at all.
    db::PlayerData unsaved;
    unsaved.name = "Ada";
    ojson::Object empty;
    const db::JsonResult noUuid = unsaved.toJSON(empty);
    ASSERT_FALSE(noUuid.has_value());
    EXPECT_EQ(noUuid.error().message, "UUID not set");
    EXPECT_TRUE(empty.empty());

    db::PlayerData player;
    player.uuid = Uuid::random();
    player.name = "Ada";
    player.team_uuid = filledUuid(9);
    player.setMetadata(PlayerMetadataType::number, "10");
    player.metadata["nickname"] = "A";
    ojson::Object written;
    ASSERT_TRUE(player.toJSON(written).has_value());
    EXPECT_EQ(written.getString("uuid").payload(), player.uuid.toString());
    EXPECT_EQ(written.find("shortcut_uuid"), nullptr);
    EXPECT_EQ(written.find("id"), nullptr);

    db::PlayerData back;
    back.metadata["stale"] = "x";
    ASSERT_TRUE(back.fromJSON(written).has_value());
    EXPECT_EQ(back.uuid, player.uuid);
    EXPECT_EQ(back.name, "Ada");
    EXPECT_EQ(back.team_uuid, filledUuid(9));
    EXPECT_TRUE(back.shortcut_uuid.isNull());
    EXPECT_EQ(back.metadata, player.metadata);
    EXPECT_FALSE(back.id.has_value());

    struct Case {
        const char* json;
        const char* error;
    };
    const Case failures[] = {
        {R"({"name":"B"})", "UUID not set"},
        {R"({"uuid":"not a uuid","name":"B"})", "UUID not set"},
        {R"({"uuid":7,"name":"B"})", "UUID not set"},
        {R"({"uuid":"21436587-a9cb-ed0f-1032-547698badcfe"})", "entry \"name\" not found"},
        {R"({"uuid":"21436587-a9cb-ed0f-1032-547698badcfe","name":5})", "entry \"name\" not found"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.json);
        ojson::ValuePtr document = ojson::parse(c.json, std::strlen(c.json));
        ASSERT_TRUE(document && document->asObject());
        db::PlayerData target = back;
        const db::JsonResult result = target.fromJSON(*document->asObject());
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, c.error);
        // The references and metadata after the failing key keep their values.
        EXPECT_EQ(target.metadata, back.metadata);
        EXPECT_EQ(target.team_uuid, back.team_uuid);
        if (std::string_view(c.error) == "UUID not set") {
            EXPECT_EQ(target.uuid, back.uuid);
        }
    }
}

TEST(EntityJson, RequiredReadersRefuseOtherKinds) {
    const char* json = R"({"flag":true,"size":2.5,"color":"0.5 1 1e-1","bad":"0.5 x 1","short":"1 2","text":"t"})";
    ojson::ValuePtr document = ojson::parse(json, std::strlen(json));
    const ojson::Object& object = *document->asObject();
    bool flag = false;
    float size = 0;
    std::array<float, 3> color{};
    EXPECT_TRUE(db::readRequiredBool(object, "flag", flag).has_value());
    EXPECT_TRUE(flag);
    EXPECT_TRUE(db::readRequiredFloat(object, "size", size).has_value());
    EXPECT_FLOAT_EQ(size, 2.5f);
    EXPECT_TRUE(db::readRequiredColor(object, "color", color).has_value());
    EXPECT_FLOAT_EQ(color[0], 0.5f);
    EXPECT_FLOAT_EQ(color[2], 0.1f);
    for (const char* key : {"bad", "short", "size", "missing"}) {
        SCOPED_TRACE(key);
        const db::JsonResult result = db::readRequiredColor(object, key, color);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, fmt::format("entry \"{}\" not found", key));
    }
    EXPECT_FLOAT_EQ(color[0], 0.5f);
    EXPECT_FALSE(db::readRequiredBool(object, "text", flag).has_value());
    EXPECT_FALSE(db::readRequiredFloat(object, "flag", size).has_value());
}

}  // namespace
