#include <gtest/gtest.h>

#include "document_test_support.h"
#include "workspace/export3/entity_documents.h"

namespace {

using doc_test::b64;

class LegacyImport : public doc_test::DocumentFixture {
protected:
    std::unordered_map<std::string, std::string> metadataOf(i64 playerId) {
        return workspace::playerMetadataLoad(*ws, PlayerID{playerId});
    }
};

TEST_F(LegacyImport, ATeamOfAnExistingNameMapsToItsRowAndStoresNothing) {
    for (const char* name : {"Red", "Green", "Blue"}) {
        db::TeamData team;
        team.name = name;
        ASSERT_TRUE(workspace::teamSave(*ws, team));
    }
    ASSERT_EQ(value("SELECT id FROM teams WHERE name='Blue'"), "3");
    ojson::Object record;
    record.setInt32("id", 7);
    record.setString("name", "Blue");
    EXPECT_EQ(importLegacyTeam(*ws, record), (LegacyImportResult{7, 3}));
    EXPECT_EQ(count("teams"), 3);

    ojson::Object fresh;
    fresh.setDouble("id", 7.9);
    fresh.setString("name", "Black");
    const LegacyImportResult inserted = importLegacyTeam(*ws, fresh);
    EXPECT_EQ(inserted.first, 7);
    EXPECT_NE(inserted.second, 7);
    EXPECT_EQ(value(fmt::format("SELECT name FROM teams WHERE id={}", inserted.second)), "Black");
}

TEST_F(LegacyImport, APlayerIsNamedTrimmedAndGetsOnlyTheMetadataItsRecordHolds) {
    ojson::Object full;
    full.setString("name", "Anna");
    full.setString("surname", "Berg ");
    full.setDouble("weight", 75.5);
    full.setInt32("number", 10);
    full.setInt32("height", 180);
    full.setString("bday", "24.12.1990");
    const auto [documentId, annaId] = importLegacyPlayer(*ws, full);
    EXPECT_EQ(documentId, 0);
    EXPECT_EQ(value(fmt::format("SELECT name FROM players WHERE id={}", annaId)), "Anna Berg");
    const auto metadata = metadataOf(annaId);
    EXPECT_EQ(metadata.at("weight"), "75.500000");
    EXPECT_EQ(metadata.at("height"), "180.000000");
    EXPECT_EQ(metadata.at("number"), "10");
    EXPECT_EQ(metadata.at("birth_date"), "1990-12-24");

    // The same name again matches and keeps the metadata of the stored player.
    ojson::Object again;
    again.setString("name", " Anna Berg ");
    again.setInt32("number", 99);
    EXPECT_EQ(importLegacyPlayer(*ws, again).second, annaId);
    EXPECT_EQ(metadataOf(annaId).at("number"), "10");

    const struct {
        const char* birthday;
        const char* stored;
    } birthdays[] = {{"1990-12-24", "1990-12-24"}, {"24.12.1990", "1990-12-24"}, {"12/24/1990", "1970-01-01"}};
    int n = 0;
    for (const auto& c : birthdays) {
        ojson::Object record;
        record.setString("name", fmt::format("P{}", n++));
        record.setString("bday", c.birthday);
        const auto metadata = metadataOf(importLegacyPlayer(*ws, record).second);
        EXPECT_EQ(metadata.at("birth_date"), c.stored) << c.birthday;
        // Without "weight", "height" and "number" nothing is invented for them.
        EXPECT_EQ(metadata.size(), 1u) << c.birthday;
    }
}

TEST_F(LegacyImport, CommentUuidDigitsAreFixedAndTagsStopReadingAtTheFirstMissingMember) {
    const Uuid uuid = Uuid::random();
    std::string older = uuid.toString();
    older[14] = '1';
    ojson::Object comment;
    comment.setString("uuid", older);
    comment.setString("name", "Nice pass");
    const i64 commentId = importLegacyComment(*ws, comment).second;
    db::CommentData stored;
    ASSERT_TRUE(workspace::commentGet(*ws, CommentID{commentId}, stored));
    EXPECT_EQ(stored.uuid, uuid);
    EXPECT_EQ(stored.text, "Nice pass");

    ojson::Object tag;
    tag.setInt32("id", 4);
    tag.setString("name", b64("Shot"));
    tag.setString("color", "0.1 0.2 0.3");
    tag.setDouble("time_before", 1);
    tag.setDouble("time_after", 2);
    const auto [documentId, tagId] = importLegacyTag(*ws, tag);
    EXPECT_EQ(documentId, 4);
    db::TagData read;
    ASSERT_TRUE(workspace::tagGet(*ws, TagID{tagId}, read));
    EXPECT_EQ(read.name, "Shot");
    EXPECT_EQ(read.color, (workspace::ColorRgb{1, 1, 1}));
    EXPECT_FLOAT_EQ(read.time_before, 5.0f);
    EXPECT_FLOAT_EQ(read.time_after, 10.0f);

    // A name that is no Base64 reads as the empty name.
    tag.setString("name", "not base64!");
    tag.setString("description", "");
    ASSERT_TRUE(workspace::tagGet(*ws, TagID{importLegacyTag(*ws, tag).second}, read));
    EXPECT_EQ(read.name, "");
}

TEST_F(LegacyImport, TagGroupsAreAlwaysInsertedAndAFailedFileKeepsNoneOfItsRecords) {
    auto root = doc_test::envelope("tag_groups", 1);
    ojson::Array& groups = root->putArray("tag_groups");
    for (int i = 0; i < 2; ++i) {
        ojson::Object& group = groups.addObject();
        group.setString("name", "Set pieces");
        group.setString("color", "0.5");
    }
    const auto results = workspace::importLegacyEntities(*ws, *root);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[0].second, results[1].second);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tag_groups WHERE name='Set pieces' AND variant='normal'"), "2");

    auto players = doc_test::envelope("players", 1);
    ojson::Array& records = players->putArray("players");
    records.addObject().setString("name", "Kept?");
    records.addNumber().setInt64(5);  // not a record object: the file is refused
    EXPECT_ANY_THROW(workspace::importLegacyEntities(*ws, *players));
    EXPECT_EQ(count("players"), 0);
}

}  // namespace
