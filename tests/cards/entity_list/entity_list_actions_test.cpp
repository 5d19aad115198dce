// The import and export actions of entity lists over a real workspace: old documents by the
// list's kind (version 1 by name, later versions through the catalog import, newer ones refused
// whole), players from CSV rows and the players table, and exports that take every entity of the
// kind whatever the search shows.

#include <gtest/gtest.h>

#include "cards/entity_list/entity_list_actions.h"
#include "cards/entity_list/entity_list_menus.h"
#include "cards/export3/popup_export.h"
#include "entity_list_test_support.h"
#include "util/base64.h"
#include "util/programdata/program_data_file.h"
#include "util/fs/file.h"
#include "util/json/json.h"
#include "workspace/export3/catalog_import.h"
#include "workspace/players.h"
#include "workspace/tags.h"

namespace {

using exporter3::EntityKind;

std::unique_ptr<ojson::Object> legacyTagsDocument(const char* type, double version, std::vector<std::string> names) {
    auto root = std::make_unique<ojson::Object>();
    root->setString("type", type);
    root->setDouble("version", version);
    ojson::Array& records = root->putArray(type);
    for (const std::string& name : names) {
        ojson::Object& tag = records.addObject();
        tag.setString("name", base64::encodeView(name));
        tag.setString("description", base64::encodeView(""));
        tag.setString("color", "1 0 0");
        tag.setDouble("time_before", 2);
        tag.setDouble("time_after", 3);
    }
    return root;
}

class EntityListActions : public entity_list_test::ListFixture {
protected:
    void TearDown() override {
        EntityList::destroy(list);
        ListFixture::TearDown();
    }

    std::vector<std::string> tagNames() {
        std::vector<std::string> names;
        for (TagID id : workspace::tagListIds(*ws)) {
            db::TagData tag;
            if (workspace::tagGet(*ws, id, tag)) names.push_back(tag.name);
        }
        return names;
    }

    PlayerID addPlayer(const std::string& name, std::vector<std::pair<PlayerMetadataType, std::string>> metadata) {
        db::PlayerData player;
        player.name = name;
        for (auto& [type, value] : metadata) player.setMetadata(type, value);
        EXPECT_TRUE(workspace::playerSave(*ws, player));
        return *player.id;
    }

    void makeList(EntityKind kind) {
        EntityList::Params params;
        params.workspace = ws.get();
        params.parent = panel.get();
        params.allowImportExport = true;
        params.setKind(kind);
        list = EntityList::create(std::move(params));
    }

    EntityList list;
};

TEST_F(EntityListActions, LegacyDocumentsByVersion) {
    db::TagData shot;
    shot.name = "Shot";
    ASSERT_TRUE(workspace::tagSave(*ws, shot));

    // Version 1 reuses the tags whose names exist and adds the new ones.
    entity_list::importLegacyDocument(*ws, EntityKind::Tag, *legacyTagsDocument("tag", 1, {"Shot", "Pass"}));
    EXPECT_EQ(tagNames(), (std::vector<std::string>{"Shot", "Pass"}));

    // Version 2 is a catalog item document.
    entity_list::importLegacyDocument(*ws, EntityKind::Tag, *legacyTagsDocument("tags", 2, {"Cross"}));
    EXPECT_EQ(tagNames().back(), "Cross");

    // A newer version is refused with its message, and nothing of it is stored.
    try {
        entity_list::importLegacyDocument(*ws, EntityKind::Tag, *legacyTagsDocument("tags", 3, {"Later"}));
        ADD_FAILURE() << "version 3 imported";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Unsupported version 3"), std::string::npos) << error.what();
    }
    EXPECT_EQ(tagNames().size(), 3u);

    // Matches, reports, taggings and shortcuts import nothing at all.
    for (EntityKind kind : {EntityKind::Match, EntityKind::Report, EntityKind::Tagging, EntityKind::Shortcut})
        entity_list::importLegacyDocument(*ws, kind, *legacyTagsDocument("tag", 1, {"Ignored"}));
    EXPECT_EQ(tagNames().size(), 3u);
}

// Through the list: the file is read, imported and the list refreshed; a refused file is told,
// never raised, and a version-1 file that fails part way keeps none of its records.
TEST_F(EntityListActions, LegacyFilesThroughTheList) {
    makeList(EntityKind::Tag);
    const std::string good = dir.file("tags.zem");
    std::vector<u8> bytes;
    legacyTagsDocument("tag", 1, {"Shot", "Pass"})->writeMsgpack(bytes);
    ASSERT_TRUE(writeFile(good, bytes.data(), bytes.size()));
    list.state().importLegacyPath(good);
    EXPECT_EQ(list.state().liveCount, 2u);

    auto broken = legacyTagsDocument("tag", 1, {"Kept?"});
    broken->getArray("tag").addNumber().setInt64(5);
    const std::string bad = dir.file("broken.zem");
    bytes.clear();
    broken->writeMsgpack(bytes);
    ASSERT_TRUE(writeFile(bad, bytes.data(), bytes.size()));
    EXPECT_NO_THROW(list.state().importLegacyPath(bad));
    EXPECT_NO_THROW(list.state().importLegacyPath(dir.file("missing.zem")));
    EXPECT_EQ(tagNames(), (std::vector<std::string>{"Shot", "Pass"}));
}

TEST_F(EntityListActions, PlayersFromCsvRows) {
    TableData table;
    table.header = entity_list::playerCsvFields();
    table.rows.push_back({std::string("Alpha"), std::string("Beta"), std::string("80"), std::monostate{},
                          std::string("2001-02-03"), std::string("7")});
    table.rows.push_back({std::string("  Solo "), std::monostate{}, 72.5, std::string("n/a"), std::monostate{},
                          std::string("x")});
    TableData nameOnly;
    nameOnly.header = {"name"};
    nameOnly.rows.push_back({std::string("Gamma")});
    entity_list::importPlayersTable(*ws, table);
    entity_list::importPlayersTable(*ws, nameOnly);

    const std::vector<PlayerID> ids = workspace::playerListIds(*ws);
    ASSERT_EQ(ids.size(), 3u);
    struct Expected {
        std::string name;
        std::unordered_map<std::string, std::string> metadata;
    };
    const Expected expected[] = {
        {"Alpha Beta",
         {{"weight", "80.000000"}, {"height", "0.000000"}, {"number", "7.000000"}, {"birth_date", "2001-02-03"}}},
        {"Solo", {{"weight", "72.500000"}, {"height", "0.000000"}, {"number", "0.000000"}, {"birth_date", ""}}},
        {"Gamma", {}},
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        db::PlayerData player;
        ASSERT_TRUE(workspace::playerGet(*ws, ids[i], player));
        EXPECT_EQ(player.name, expected[i].name);
        EXPECT_EQ(player.metadata, expected[i].metadata) << player.name;
    }
}

TEST_F(EntityListActions, PlayersTableTakesTheChosenColumnsInOrder) {
    addPlayer("Ann", {{PlayerMetadataType::number, "9.000000"}, {PlayerMetadataType::weight, "-61.5"}});
    addPlayer("Bob", {{PlayerMetadataType::birthDate, "1999-01-02"}, {PlayerMetadataType::height, "tall"}});

    TableData numberName = entity_list::buildPlayersTable(*ws, {"number", "name"});
    ASSERT_EQ(numberName.rows.size(), 2u);
    EXPECT_EQ(numberName.rows[0], (std::vector<TableCell>{9.0, std::string("Ann")}));
    EXPECT_EQ(numberName.rows[1], (std::vector<TableCell>{0.0, std::string("Bob")})) << "no number: 0";

    TableData all = entity_list::buildPlayersTable(*ws, {"weight", "height", "birth_date", "team"});
    EXPECT_EQ(all.rows[0], (std::vector<TableCell>{-61.0, 0.0, std::string(), std::monostate{}}));
    EXPECT_EQ(all.rows[1], (std::vector<TableCell>{0.0, 0.0, std::string("1999-01-02"), std::monostate{}}));
    EXPECT_TRUE(all.header.empty());
}

// The search hides a player from the list, not from the export; nor does the selection limit it.
TEST_F(EntityListActions, ExportTakesEveryEntityOfTheKind) {
    addPlayer("Ann", {});
    const PlayerID bob = addPlayer("Bob", {});
    ProgramDataFile file;
    uniqdata<unsigned char> layout = programDataReadFile(file, "layouts/card/export3_export.xml");
    ASSERT_TRUE(layout);
    resources["layouts/card/export3_export.xml"] = std::string(reinterpret_cast<const char*>(layout.data()), layout.size());
    makeList(EntityKind::Player);
    EntityList::P& p = list.state();
    p.setSearchText("Ann");
    p.select(EntityId(bob));
    p.exportToFile(exporter3::FileFormat::json);
    ASSERT_NE(p.exportCard, nullptr);
    EXPECT_EQ(p.exportCard->document().uuids.size(), 2u);
}

TEST_F(EntityListActions, MenusFollowTheKind) {
    const auto abilities = [](EntityKind kind) {
        const entity_list::TransferAbilities can = entity_list::transferAbilitiesOf(kind);
        return std::vector<bool>{can.importLegacyFile, can.importExportFile, can.exportToFile,
                                 can.exportToWorkspace, can.importPlayersCsv, can.exportPlayersTable};
    };
    EXPECT_EQ(abilities(EntityKind::Player), std::vector<bool>(6, true));
    EXPECT_EQ(abilities(EntityKind::Tag), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(abilities(EntityKind::Match), std::vector<bool>(6, false));

    makeList(EntityKind::Match);
    EXPECT_EQ(list.state().toolbar.importButton, nullptr) << "matches have no transfers";
    EntityList::destroy(list);
    makeList(EntityKind::Team);
    EXPECT_NE(list.state().toolbar.importButton, nullptr);
}

}  // namespace
