#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/json/json.h"
#include "workspace/export3/entity_source.h"
#include "workspace/export3/export_builder.h"
#include "workspace/export3/export_reader.h"
#include "workspace/players.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/entity_test_support.h"

namespace {

using exporter3::EntityKind;

class ExportBuilderTest : public ws_test::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        playerShortcut.name = "P";
        playerShortcut.shortcut = "P";
        playerShortcut.type = "player";
        ASSERT_TRUE(workspace::shortcutSave(*ws, playerShortcut));
        teamShortcut.name = "T";
        teamShortcut.shortcut = "T";
        teamShortcut.type = "team";
        ASSERT_TRUE(workspace::shortcutSave(*ws, teamShortcut));
        team.name = "Reds";
        team.shortcut_uuid = teamShortcut.uuid;
        ASSERT_TRUE(workspace::teamSave(*ws, team));
        player.name = "Ada";
        player.shortcut_uuid = playerShortcut.uuid;
        player.team_uuid = team.uuid;
        ASSERT_TRUE(workspace::playerSave(*ws, player));
    }

    // "type uuid" of each dependency, in document order.
    static std::vector<std::string> listed(const ojson::Object& document) {
        std::vector<std::string> out;
        for (const ojson::ValuePtr& element : document.getArray("dependencies").payload()) {
            const ojson::Object& entry = element->castObject();
            out.push_back(entry.getString("type").payload() + " " +
                          entry.getObject("data").getString("uuid").payload());
        }
        return out;
    }

    static std::string entry(const char* type, const Uuid& uuid) { return std::string(type) + " " + uuid.toString(); }

    exporter3::ExportRequest request(std::vector<EntityId> ids) {
        exporter3::ExportRequest r;
        r.workspace = ws.get();
        r.ids = std::move(ids);
        return r;
    }

    db::ShortcutData playerShortcut, teamShortcut;
    db::TeamData team;
    db::PlayerData player;
};

TEST_F(ExportBuilderTest, PlayerClosureIsDepthFirstInDeclarationOrder) {
    ojson::Object document;
    ASSERT_TRUE(exporter3::buildDocument(request({EntityId(std::in_place_index<5>, *player.id)}), document));
    const std::vector<std::string> expected = {entry("player", player.uuid), entry("shortcut", playerShortcut.uuid),
                                               entry("team", team.uuid), entry("shortcut", teamShortcut.uuid)};
    EXPECT_EQ(listed(document), expected);
    ASSERT_EQ(document.getArray("uuids").payload().size(), 1u);
    EXPECT_EQ(document.getArray("uuids").payload()[0]->castString().payload(), player.uuid.toString());
    EXPECT_EQ(document.find("avatars"), nullptr);
}

TEST_F(ExportBuilderTest, SharedShortcutListedOnceAndKitStaysKit) {
    db::TagData first, second;
    first.name = "Shot";
    first.shortcut_uuid = playerShortcut.uuid;
    second.name = "Pass";
    second.shortcut_uuid = playerShortcut.uuid;
    ASSERT_TRUE(workspace::tagSave(*ws, first));
    ASSERT_TRUE(workspace::tagSave(*ws, second));
    db::TagGroupData kit;
    kit.name = "Home kit";
    kit.variant = TagGroupVariant::kit;
    ASSERT_TRUE(workspace::tagGroupSave(*ws, kit));

    ojson::Object document;
    ASSERT_TRUE(exporter3::buildDocument(request({EntityId(std::in_place_index<9>, *first.id),
                                                  EntityId(std::in_place_index<9>, *second.id),
                                                  EntityId(std::in_place_index<2>, *kit.id)}),
                                         document));
    const std::vector<std::string> expected = {entry("tag", first.uuid), entry("shortcut", playerShortcut.uuid),
                                               entry("tag", second.uuid), entry("kit", kit.uuid)};
    EXPECT_EQ(listed(document), expected);
}

TEST_F(ExportBuilderTest, MissingRowsAndDeletedReferences) {
    ojson::Object refused;
    auto missing = exporter3::buildDocument(request({EntityId(std::in_place_index<5>, PlayerID(987654))}), refused);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Failed to find UUID for id 987654");

    // A team row gone: the player still travels with its reference, the team does not.
    exec("DELETE FROM teams");
    ojson::Object document;
    ASSERT_TRUE(exporter3::buildDocument(request({EntityId(std::in_place_index<5>, *player.id)}), document));
    const std::vector<std::string> expected = {entry("player", player.uuid), entry("shortcut", playerShortcut.uuid)};
    EXPECT_EQ(listed(document), expected);
}

TEST_F(ExportBuilderTest, WrittenFileReadsBackToTheClosure) {
    const std::string path = dir.str() + "/players.zem3";
    for (auto format : {exporter3::FileFormat::binary, exporter3::FileFormat::json}) {
        auto r = request({EntityId(std::in_place_index<5>, *player.id)});
        r.format = format;
        ASSERT_TRUE(exporter3::writeFile(path, r));
        auto read = exporter3::readDocumentFile(path);
        ASSERT_TRUE(read) << read.error().message;
        ASSERT_EQ(read->records.size(), 4u);
        EXPECT_EQ(read->records[0].kind(), EntityKind::Player);
        EXPECT_EQ(read->uuids, std::vector<Uuid>{player.uuid});
        ASSERT_NE(read->findRecord(team.uuid), nullptr);
        EXPECT_EQ(std::get<db::TeamData>(read->findRecord(team.uuid)->records()).name, "Reds");
    }
}

TEST_F(ExportBuilderTest, SelectionMirrorsTheClosureAndKnowsWhoRequiresWhat) {
    exporter3::Selection selection;
    const std::vector<EntityId> ids = {EntityId(std::in_place_index<5>, *player.id),
                                       EntityId(std::in_place_index<11>, *playerShortcut.id),
                                       EntityId(std::in_place_index<5>, PlayerID(99999)),
                                       EntityId(std::in_place_index<5>, *player.id)};
    selection.addWithDependencies(*ws, ids);
    EXPECT_EQ(selection.uuids, (std::vector<Uuid>{player.uuid, player.uuid}));
    std::vector<Uuid> recordUuids;
    for (const auto& record : selection.records) recordUuids.push_back(*record.uuid());
    EXPECT_EQ(recordUuids, (std::vector<Uuid>{player.uuid, playerShortcut.uuid, team.uuid, teamShortcut.uuid}));

    auto requirers = [&](EntityKind kind, const Uuid& uuid) {
        std::vector<Uuid> out;
        for (const auto* record : exporter3::requiredBy(selection.records, exporter3::EntityUuid(kind, uuid)))
            out.push_back(*record->uuid());
        return out;
    };
    EXPECT_EQ(requirers(EntityKind::Team, team.uuid), std::vector<Uuid>{player.uuid});
    EXPECT_EQ(requirers(EntityKind::Shortcut, teamShortcut.uuid), std::vector<Uuid>{team.uuid});
    EXPECT_TRUE(requirers(EntityKind::Player, player.uuid).empty());

    selection.addWithDependencies(*ws, {});
    EXPECT_TRUE(selection.uuids.empty());
    EXPECT_TRUE(selection.records.empty());
}

}  // namespace
