#include <gtest/gtest.h>

#include "document_test_support.h"
#include "workspace/export3/coding_board_import.h"
#include "workspace/export3/tagging_import.h"

namespace {

using doc_test::addNamed;
using doc_test::b64;

// Entities of the embedded sections: tag 11, player 21, label 31 and team 41 of the document.
class EmbeddedDocuments : public doc_test::DocumentFixture {
protected:
    void addSections(ojson::Object& root) {
        doc_test::addTag(root.putObject("tags").putArray("tags"), 11, tagUuid, "Shot");
        ojson::Object& players = root.putObject("players");
        addNamed(players.putArray("players"), 21, playerUuid, "Ada");
        players.putArray("players_avatars");
        addNamed(root.putObject("labels").putArray("labels"), 31, labelUuid, "Good");
        ojson::Object& teams = root.putObject("teams");
        addNamed(teams.putArray("teams"), 41, {}, "Reds");
        teams.putArray("players_avatars");
    }

    std::unique_ptr<ojson::Object> boardDocument(std::string_view type, double version, int formVersion) {
        auto root = doc_test::envelope(type, version);
        addSections(*root);
        ojson::Object& board = root->putObject("board");
        board.setString("uuid", boardUuid.toString());
        board.setString("name", b64("Attack"));
        board.setInt32("version", formVersion);
        board.setString("bgcolor", "0.2 0.2 0.2");
        board.setString("bgpath_absolute", "/home/someone/pitch.png");
        ojson::Object& button = board.putArray("objects").addObject();
        button.setString("position", "10 10");
        button.setString("dimensions", "80 40");
        button.setString("bgcolor", "1 1 1");
        button.setString("name", formVersion <= 2 ? b64("Shot!") : "Shot!");
        button.setInt32("ptsize", 15);
        button.setString("shape", "rectangle");
        if (formVersion <= 2) {
            button.setInt32("tag_id", 11);
            button.setInt32("player_id", 21);
            button.setInt32("label_id", 31);
            button.setInt32("team_id", 41);
        } else {
            button.setString("tag_uuid", tagUuid.toString());
        }
        return root;
    }

    Uuid workspaceUuid(std::string_view table, std::string_view name) {
        const std::string hex = value(fmt::format("SELECT hex(uuid) FROM {} WHERE name='{}'", table, name));
        Uuid uuid;
        for (std::size_t i = 0; i < 16; ++i)
            uuid.bytes[i] = static_cast<u8>(std::stoi(hex.substr(i * 2, 2), nullptr, 16));
        return uuid;
    }

    std::vector<std::string> notifications() {
        std::vector<std::string> texts;
        for (const auto& [title, text] : host.notifications) texts.push_back(text);
        return texts;
    }

    long entityRows() { return count("tags") + count("players") + count("labels") + count("teams"); }

    const Uuid tagUuid = Uuid::random();
    const Uuid playerUuid = Uuid::random();
    const Uuid labelUuid = Uuid::random();
    const Uuid boardUuid = Uuid::random();
};

TEST_F(EmbeddedDocuments, BoardsOfBothFormsRewriteOrKeepTheirBindingsAndTheDocumentsUuid) {
    for (int formVersion : {2, 3}) {
        exec("DELETE FROM coding_boards");
        workspace::importCodingBoard(*ws, *boardDocument("coding_board", formVersion, formVersion));
        EXPECT_TRUE(host.notifications.empty());
        db::CodingBoardData board;
        ASSERT_TRUE(workspace::codingBoardGetByUuid(*ws, boardUuid, board)) << formVersion;
        EXPECT_EQ(board.name, "Attack");
        EXPECT_EQ(board.backgroundImagePath, "");
        ASSERT_EQ(board.objects.size(), 1u);
        const db::CodingBoardObject& button = board.objects.begin()->second;
        EXPECT_EQ(button.name, "Shot!");
        EXPECT_EQ(button.tagUuid, workspaceUuid("tags", "Shot"));
        if (formVersion == 2) {
            EXPECT_EQ(button.playerUuid, workspaceUuid("players", "Ada"));
            EXPECT_EQ(button.labelUuid, workspaceUuid("labels", "Good"));
            EXPECT_EQ(button.teamUuid, workspaceUuid("teams", "Reds"));
        }
    }
}

TEST_F(EmbeddedDocuments, ARefusedOrUnreadableBoardStoresNothing) {
    auto unreadable = boardDocument("coding_board", 2, 2);
    unreadable->getObject("board").set("bgcolor", nullptr);
    const long before = entityRows();
    const struct {
        const char* name;
        std::unique_ptr<ojson::Object> document;
    } cases[] = {
        {"plural type", boardDocument("coding_boards", 2, 2)},
        {"version 1", boardDocument("coding_board", 1, 2)},
        {"version 4", boardDocument("coding_board", 4, 2)},
        {"board without bgcolor", std::move(unreadable)},
    };
    for (const auto& c : cases) {
        host.notifications.clear();
        workspace::importCodingBoard(*ws, *c.document);
        EXPECT_EQ(notifications(), std::vector<std::string>{"Import failed"}) << c.name;
        EXPECT_EQ(count("coding_boards"), 0) << c.name;
        EXPECT_EQ(entityRows(), before) << c.name;
    }
}

TEST_F(EmbeddedDocuments, ASectionThatFailsPartWayRaisesAndKeepsNeitherTheBoardNorTheEarlierSections) {
    auto document = boardDocument("coding_board", 2, 2);
    document->getObject("teams").set("players_avatars", nullptr);
    const long before = entityRows();
    EXPECT_THROW(workspace::importCodingBoard(*ws, *document), std::runtime_error);
    EXPECT_EQ(count("coding_boards"), 0);
    EXPECT_EQ(entityRows(), before);

    auto tagging = doc_test::envelope("tagging", 2);
    addSections(*tagging);
    tagging->getObject("teams").set("players_avatars", nullptr);
    EXPECT_THROW(importTaggingDocument(*ws, *tagging), std::runtime_error);
    EXPECT_EQ(entityRows(), before);
}

TEST_F(EmbeddedDocuments, ImportingABoardTwiceSharesTheBoundEntities) {
    workspace::importCodingBoard(*ws, *boardDocument("coding_board", 2, 2));
    const long entities = entityRows();
    workspace::importCodingBoard(*ws, *boardDocument("coding_board", 2, 2));
    EXPECT_EQ(count("coding_boards"), 2);
    EXPECT_EQ(entityRows(), entities);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT uuid) FROM coding_boards WHERE name='Attack'"), "2");
    std::vector<Uuid> bound;
    for (CodingBoardID id : workspace::codingBoardListIds(*ws)) {
        db::CodingBoardData board;
        ASSERT_TRUE(workspace::codingBoardGet(*ws, id, board));
        bound.push_back(board.objects.begin()->second.playerUuid);
    }
    ASSERT_EQ(bound.size(), 2u);
    EXPECT_EQ(bound[0], bound[1]);
    EXPECT_FALSE(bound[0].isNull());
}

class TaggingDocuments : public EmbeddedDocuments {
protected:
    std::unique_ptr<ojson::Object> taggingDocument(std::string_view type, double version, int formVersion) {
        auto root = doc_test::envelope(type, version);
        addSections(*root);
        ojson::Object& tagging = root->putObject("tagging");
        tagging.setInt32("version", formVersion);
        ojson::Object& row = tagging.putArray("rows").addObject();
        ojson::Object& event = row.putArray("entities").addObject();
        event.setDouble("time_start", 1);
        event.setDouble("time_end", 3);
        if (formVersion < 3) {
            row.setInt32("tag_id", 11);
            event.putArray("player_ids").addNumber().setInt64(21);
        } else {
            row.setString("tag_uuid", tagUuid.toString());
            event.putArray("player_uuids").addString().payload() = playerUuid.toString();
        }
        return root;
    }
};

TEST_F(TaggingDocuments, RefusedDocumentsLeaveTheWorkspaceUnchanged) {
    const long before = entityRows();
    auto unreadable = taggingDocument("tagging", 2, 2);
    unreadable->getObject("tagging").setInt32("version", 9);
    const struct {
        const char* name;
        std::unique_ptr<ojson::Object> document;
        const char* error;
    } cases[] = {
        {"capital type", taggingDocument("Tagging", 2, 2), "Unknown file"},
        {"version 1", taggingDocument("tagging", 1, 2), "Unsupported tagging version"},
        {"version 4", taggingDocument("tagging", 4, 2), "Unsupported tagging version"},
        {"newer tagging form", std::move(unreadable),
         "Import error: The data was saved in a newer version. Please update your software."},
    };
    for (const auto& c : cases) {
        Expected<db::TaggingData> result = importTaggingDocument(*ws, *c.document);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().message, c.error) << c.name;
        EXPECT_EQ(entityRows(), before) << c.name;
    }
}

TEST_F(TaggingDocuments, ReferencesAreRewrittenOrKeptAndFractionalVersionsTruncate) {
    const struct {
        double version;
        int formVersion;
    } cases[] = {{2, 2}, {3.7, 3}};
    for (const auto& c : cases) {
        Expected<db::TaggingData> result = importTaggingDocument(*ws,
                                                                 *taggingDocument("tagging", c.version, c.formVersion));
        ASSERT_TRUE(result) << result.error().message;
        const std::vector<tagging_data::EntityRef> events = result->entitiesByTime();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].entity->tag, workspaceUuid("tags", "Shot")) << c.version;
        EXPECT_EQ(events[0].entity->players, std::vector<Uuid>{workspaceUuid("players", "Ada")}) << c.version;
    }
    // The second document matched the first one's entities.
    EXPECT_EQ(count("tags"), 1);
    EXPECT_EQ(count("players"), 1);
}

}  // namespace
