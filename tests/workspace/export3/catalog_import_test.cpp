#include <gtest/gtest.h>

#include <functional>

#include "document_test_support.h"
#include "workspace/export3/catalog_import.h"

namespace {

using doc_test::addNamed;
using doc_test::envelope;

using DocumentImport = exporter3::IdMap (*)(Workspace&, const ojson::Object&);

struct CatalogKind {
    const char* type;
    DocumentImport import;
    bool avatars;
};

const CatalogKind kCatalogKinds[] = {
    {"players", importPlayersDocument, true}, {"teams", importTeamsDocument, true},
    {"tags", importTagsDocument, false},      {"tag_groups", importTagGroupsDocument, false},
    {"kits", importKitsDocument, false},      {"comments", importCommentsDocument, false},
    {"labels", importLabelsDocument, false},
};

class CatalogImport : public doc_test::DocumentFixture {
protected:
    std::string errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "<imported>";
    }

    // A document of the kind with one record named "One" (tags: Base64 name).
    std::unique_ptr<ojson::Object> document(const CatalogKind& kind, std::string_view type, double version) {
        auto root = envelope(type, version);
        ojson::Array& records = root->putArray(kind.type);
        if (std::string_view(kind.type) == "tags")
            doc_test::addTag(records, 1, {}, "One");
        else
            addNamed(records, 1, {}, "One");
        if (kind.avatars) root->putArray("players_avatars");
        return root;
    }
};

TEST_F(CatalogImport, EveryKindChecksTypeThenVersionAndTruncatesTheVersion) {
    for (const CatalogKind& kind : kCatalogKinds) {
        const std::string other = std::string_view(kind.type) == "teams" ? "players" : "teams";
        EXPECT_EQ(errorOf([&] { kind.import(*ws, *document(kind, other, 7)); }),
                  fmt::format("Invalid file type {} . This importer expect {} file type.", other, kind.type));
        for (double version : {1.0, 3.0}) {
            EXPECT_EQ(errorOf([&] { kind.import(*ws, *document(kind, kind.type, version)); }),
                      fmt::format("Unsupported version {}; max supported 2", static_cast<int>(version)))
                << kind.type;
        }
        exporter3::IdMap ids;
        ASSERT_EQ(errorOf([&] { ids = kind.import(*ws, *document(kind, kind.type, 2.5)); }), "<imported>") << kind.type;
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_GT(ids.at(1), 0) << kind.type;
    }
}

TEST_F(CatalogImport, PlayersAndTeamsRequireTheirAvatarArrayEvenWhenEmpty) {
    for (const CatalogKind& kind : {kCatalogKinds[0], kCatalogKinds[1]}) {
        auto root = document(kind, kind.type, 2);
        root->set("players_avatars", nullptr);
        EXPECT_EQ(errorOf([&] { kind.import(*ws, *root); }), "No such JSON element named players_avatars");
        ojson::Object& avatar = root->putArray("players_avatars").addObject();
        avatar.setInt32("id", 1);
        EXPECT_EQ(errorOf([&] { kind.import(*ws, *root); }), "No such JSON element named data");
        EXPECT_EQ(count(kind.type), 0) << kind.type;
        avatar.putBinary("data").payload() = {1, 2, 3};
        EXPECT_EQ(errorOf([&] { kind.import(*ws, *root); }), "<imported>");
        EXPECT_EQ(count(kind.type), 1) << kind.type;
    }
}

TEST_F(CatalogImport, IdMapsKeepTheLastRecordOfAKeyAndOneUuidMakesOneRow) {
    for (const CatalogKind& kind : kCatalogKinds) {
        const bool tags = std::string_view(kind.type) == "tags";
        // Comments are matched by their text, which their records carry as "name" too.
        const std::string nameColumn = std::string_view(kind.type) == "comments" ? "text" : "name";
        auto root = envelope(kind.type, 2);
        ojson::Array& records = root->putArray(kind.type);
        const auto add = [&](Optional<i64> id, const Uuid& uuid, std::string_view name) {
            ojson::Object& record = tags ? doc_test::addTag(records, id.value_or(0), uuid, name)
                                         : addNamed(records, id, uuid, name);
            if (!id) record.set("id", nullptr);
        };
        add({}, {}, "First");
        add({}, {}, "Second");
        const Uuid shared = Uuid::random();
        add(5, shared, "Third");
        add(6, shared, "Fourth");
        records.addString().payload() = "skipped";
        if (kind.avatars) root->putArray("players_avatars");
        const exporter3::IdMap ids = kind.import(*ws, *root);
        ASSERT_EQ(ids.size(), 3u) << kind.type;
        const auto nameOf = [&](i64 id) {
            return value(fmt::format("SELECT {} FROM {} WHERE id={}", nameColumn,
                                     tags                                    ? "tags"
                                     : kind.type == std::string_view("kits") ? "tag_groups"
                                                                             : kind.type,
                                     id));
        };
        EXPECT_EQ(nameOf(ids.at(0)), "Second") << kind.type;
        EXPECT_EQ(ids.at(5), ids.at(6)) << kind.type;
        EXPECT_EQ(nameOf(ids.at(6)), "Third") << kind.type;
        EXPECT_NE(ids.at(0), 0);
    }
}

TEST_F(CatalogImport, ANameMatchKeepsTheRowAndKitsAreNotNormalGroups) {
    db::PlayerData keeper;
    keeper.name = "Lena Vogt";
    ASSERT_TRUE(workspace::playerSave(*ws, keeper));
    db::TagGroupData group;
    group.name = "Home";
    ASSERT_TRUE(workspace::tagGroupSave(*ws, group));

    auto players = envelope("players", 2);
    addNamed(players->putArray("players"), 9, Uuid::random(), "  Lena Vogt ");
    addNamed(players->putArray("players"), 10, {}, "lena vogt");
    players->putArray("players_avatars");
    const exporter3::IdMap playerIds = importPlayersDocument(*ws, *players);
    EXPECT_EQ(playerIds.at(9), keeper.id->value);
    EXPECT_NE(playerIds.at(10), keeper.id->value);
    EXPECT_EQ(value(fmt::format("SELECT hex(uuid) FROM players WHERE id={}", keeper.id->value)),
              value(fmt::format("SELECT hex({})", ws_test::blobLiteral(keeper.uuid))));

    auto kits = envelope("kits", 2);
    addNamed(kits->putArray("kits"), 1, {}, "Home");
    addNamed(kits->putArray("kits"), 2, group.uuid, "Away");
    const exporter3::IdMap kitIds = importKitsDocument(*ws, *kits);
    EXPECT_NE(kitIds.at(1), group.id->value);
    EXPECT_EQ(value(fmt::format("SELECT variant FROM tag_groups WHERE id={}", kitIds.at(1))), "kit");
    // The uuid matches whatever the variant.
    EXPECT_EQ(kitIds.at(2), group.id->value);
}

TEST_F(CatalogImport, AFailureHalfWayThroughAPlayersDocumentLeavesTheWorkspaceAsItWas) {
    db::TeamData team;
    team.name = "Reds";
    ASSERT_TRUE(workspace::teamSave(*ws, team));
    db::PlayerData existing;
    existing.name = "Old";
    existing.setMetadata(PlayerMetadataType::number, "4");
    ASSERT_TRUE(workspace::playerSave(*ws, existing));
    const long players = count("players");
    const long metadata = count("players_metadata");

    auto root = envelope("players", 2);
    ojson::Array& records = root->putArray("players");
    for (int i = 0; i < 6; ++i)
        addNamed(records, i, {}, i == 3 ? "Boom" : fmt::format("New {}", i)).setInt64("team_id", team.id->value);
    root->putArray("players_avatars");
    exec(
        "CREATE TEMP TRIGGER injected BEFORE INSERT ON players WHEN NEW.name = 'Boom' "
        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    EXPECT_NE(errorOf([&] { importPlayersDocument(*ws, *root); }).find("injected failure"), std::string::npos);
    EXPECT_EQ(count("players"), players);
    EXPECT_EQ(count("players_metadata"), metadata);
    EXPECT_EQ(value("PRAGMA integrity_check"), "ok");

    exec("DROP TRIGGER injected");
    const exporter3::IdMap ids = importPlayersDocument(*ws, *root);
    EXPECT_EQ(count("players"), players + 6);
    EXPECT_EQ(value(fmt::format("SELECT hex(team_uuid) = hex({}) FROM players WHERE id={}",
                                ws_test::blobLiteral(team.uuid), ids.at(5))),
              "1");
}

}  // namespace
