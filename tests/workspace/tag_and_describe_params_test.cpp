// The tag-and-describe window's remembered parameters: the recently used lists' update rule, the
// tolerant reading of the stored JSON row, and the row's life across windows and workspaces.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "util/json/text.h"
#include "workspace/directory_tree.h"
#include "workspace/tag_and_describe_params.h"
#include "workspace_test_support.h"

namespace tag_and_describe_params_test {

std::vector<i64> idsOf(const RecentList& list) {
    std::vector<i64> ids;
    for (const RecentEntry& entry : list) ids.push_back(entry.id);
    return ids;
}

TagAndDescribeWindowParams readParams(const std::string& text, TagAndDescribeWindowParams params = {}) {
    const ojson::ValuePtr document = ojson::parse(text);
    EXPECT_TRUE(document && document->asObject()) << text;
    if (document && document->asObject()) {
        EXPECT_TRUE(params.fromJson(*document->asObject()));
    }
    return params;
}

std::string cell(i64 id, const std::string& text) { return fmt::format("[{},\"{}\"]", id, base64::encodeString(text)); }

TEST(RememberRecent, MovesToTheFrontReplacesEqualNamesAndKeepsTheCap) {
    RecentList labels;
    EXPECT_TRUE(rememberRecent(labels, 1, "Left", RecentListCap));
    EXPECT_TRUE(rememberRecent(labels, 2, "Right", RecentListCap));
    EXPECT_TRUE(rememberRecent(labels, 3, "Cross", RecentListCap));
    // The same id again, renamed: to the front with the new name.
    EXPECT_FALSE(rememberRecent(labels, 1, "Left foot", RecentListCap));
    EXPECT_EQ(labels, (RecentList{{1, "Left foot"}, {3, "Cross"}, {2, "Right"}}));
    // Another entity of an equal name replaces the listed one; case matters.
    EXPECT_FALSE(rememberRecent(labels, 9, "Right", RecentListCap));
    EXPECT_TRUE(rememberRecent(labels, 10, "cross", RecentListCap));
    EXPECT_EQ(idsOf(labels), (std::vector<i64>{10, 9, 1, 3}));

    RecentList players;
    for (i64 id = 1; id <= 21; ++id) rememberRecent(players, id, "P" + std::to_string(id), RecentListCap);
    ASSERT_EQ(players.size(), 20u);
    EXPECT_EQ(players.front().id, 21);
    EXPECT_EQ(players.back().id, 2) << "the oldest player fell off";

    RecentList teams;
    for (i64 id = 1; id <= 3; ++id) rememberRecent(teams, id, "T" + std::to_string(id), RecentTeamsCap);
    EXPECT_EQ(idsOf(teams), (std::vector<i64>{3, 2}));
}

TEST(TagAndDescribeParamsJson, TolerantReadingTable) {
    TagAndDescribeWindowParams inMemory;
    inMemory.ru_players = {{5, "Kept"}};
    inMemory.ru_tags = {{6, "Old"}};
    inMemory.filter_kit_id = 12;
    inMemory.filter_players = true;
    inMemory.marked_players = {3};

    std::string manyCells;
    for (int i = 1; i <= 25; ++i) manyCells += (i > 1 ? "," : "") + cell(i, "L" + std::to_string(i));

    struct Case {
        std::string name;
        std::string json;
        std::vector<i64> players, teams, tags, labels;
        std::vector<std::string> labelTexts;
    };
    const std::vector<Case> cases = {
        {"missing keys keep the lists", "{}", {5}, {}, {6}, {}, {}},
        {"version 2 empties the list",
         R"({"ru_players":{"version":2,"cells":[)" + cell(1, "A") + "]}}",
         {},
         {},
         {6},
         {},
         {}},
        {"a list that is no object keeps the list", R"({"ru_players":[1,2]})", {5}, {}, {6}, {}, {}},
        {"no cells array empties the list", R"({"ru_tags":{"version":1}})", {5}, {}, {}, {}, {}},
        {"bad cells skipped, a third element ignored",
         R"({"ru_labels":{"version":1.7,"cells":[[1,2],["x","QQ=="],[4],"flat",)" + cell(7, "Seven") +
             R"(,[8,"QkI=",99]]}})",
         {5},
         {},
         {6},
         {7, 8},
         {"Seven", "BB"}},
        {"bad Base64 gives an empty text",
         R"({"ru_labels":{"version":1,"cells":[[3,"%%%"]]}})",
         {5},
         {},
         {6},
         {3},
         {""}},
        {"an id beyond 64 bits skips its cell, a fraction is dropped",
         R"({"ru_labels":{"version":1,"cells":[[1e30,"QQ=="],[-1e300,"QQ=="],[4.9,"QQ=="]]}})",
         {5},
         {},
         {6},
         {4},
         {"A"}},
        {"25 cells read as 20, teams as 2",
         R"({"ru_labels":{"version":1,"cells":[)" + manyCells + R"(]},"ru_teams":{"version":1,"cells":[)" + manyCells +
             "]}}",
         {5},
         {1, 2},
         {6},
         {},
         {}},
        {"duplicates stored stay",
         R"({"ru_players":{"version":1,"cells":[)" + cell(1, "A") + "," + cell(1, "A") + "]}}",
         {1, 1},
         {},
         {6},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TagAndDescribeWindowParams read = readParams(c.json, inMemory);
        EXPECT_EQ(idsOf(read.ru_players), c.players);
        EXPECT_EQ(idsOf(read.ru_teams), c.teams);
        EXPECT_EQ(idsOf(read.ru_tags), c.tags);
        if (c.name.starts_with("25")) {
            EXPECT_EQ(read.ru_labels.size(), 20u);
            EXPECT_EQ(read.ru_labels.back().id, 20);
        } else {
            EXPECT_EQ(idsOf(read.ru_labels), c.labels);
            for (std::size_t i = 0; i < c.labelTexts.size() && i < read.ru_labels.size(); ++i)
                EXPECT_EQ(read.ru_labels[i].text, c.labelTexts[i]);
        }
        EXPECT_EQ(read.filter_kit_id, Optional<i64>(12)) << "no \"filter_kit_id\" keeps the kit in memory";
        EXPECT_TRUE(read.filter_players);
        EXPECT_EQ(read.marked_players, (std::set<i64>{3})) << "never read";
    }
    const TagAndDescribeWindowParams flags = readParams(R"({"filter_kit_id":4,"filter_players":false})", inMemory);
    EXPECT_EQ(flags.filter_kit_id, Optional<i64>(4));
    EXPECT_FALSE(flags.filter_players);
}

TEST(TagAndDescribeParamsJson, WritesCompactSortedKeysAndNoKitWithoutOne) {
    TagAndDescribeWindowParams params;
    params.ru_comments = {{2, "Say \"hi\"\nthen go"}};
    params.marked_players = {7};
    ojson::Object root;
    params.toJson(root);
    const std::string text = root.write(false);
    EXPECT_EQ(text.find("filter_kit_id"), std::string::npos);
    EXPECT_EQ(text.find("marked"), std::string::npos);
    EXPECT_NE(text.find(R"("ru_comments":{"cells":[[2,")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("filter_players":false)"), std::string::npos) << text;

    const TagAndDescribeWindowParams read = readParams(text);
    EXPECT_EQ(read.ru_comments, params.ru_comments) << "a quote and a line break survive";
    EXPECT_FALSE(read.filter_kit_id.has_value());
}

class TagAndDescribeParamsRow : public ws_test::WorkspaceFixture {};

TEST_F(TagAndDescribeParamsRow, StoredWithTheWorkspaceMarksOnlyInMemory) {
    {
        Shared<Workspace> ws = openWorkspace();
        loadTagAndDescribeWindowParams(*ws);
        TagAndDescribeWindowParams& params = ws->taggingState().tagAndDescribe;
        EXPECT_TRUE(params.ru_players.empty() && params.ru_tags.empty() && !params.filter_kit_id &&
                    !params.filter_players)
            << "no row gives empty lists";
        rememberRecent(params.ru_players, 4, "Nia \"Ace\" O'Neil\nNo. 9", RecentListCap);
        params.filter_kit_id = 3;
        params.marked_players = {4, 8};
        saveTagAndDescribeWindowParams(*ws);
        EXPECT_EQ(query("SELECT typeof(data) FROM info WHERE name='tag_and_describe_window_params'"), "blob");

        // A failed write is logged, not raised: it happens while a window is torn down.
        ws->database().exec(
            "CREATE TEMP TRIGGER refuse_info BEFORE INSERT ON info BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        LogCapture log;
        EXPECT_NO_THROW(saveTagAndDescribeWindowParams(*ws));
        EXPECT_NE(log.take().find("cannot store the window parameters"), std::string::npos);
    }
    Shared<Workspace> reopened = openWorkspace();
    TagAndDescribeWindowParams& params = reopened->taggingState().tagAndDescribe;
    EXPECT_TRUE(params.marked_players.empty()) << "marks end with the workspace";
    loadTagAndDescribeWindowParams(*reopened);
    ASSERT_EQ(params.ru_players.size(), 1u);
    EXPECT_EQ(params.ru_players.front().text, "Nia \"Ace\" O'Neil\nNo. 9");
    EXPECT_EQ(params.filter_kit_id, Optional<i64>(3));
    EXPECT_TRUE(params.marked_players.empty());
}

TEST_F(TagAndDescribeParamsRow, AnUnreadableRowChangesNothing) {
    Shared<Workspace> ws = openWorkspace();
    TagAndDescribeWindowParams& params = ws->taggingState().tagAndDescribe;
    params.ru_tags = {{1, "Shot"}};
    for (const std::string text : {"not json", "[1,2]", "{\"ru_tags\":"}) {
        workspace::infoSave(*ws, TagAndDescribeParamsInfoName, text.data(), text.size());
        loadTagAndDescribeWindowParams(*ws);
        EXPECT_EQ(params.ru_tags, (RecentList{{1, "Shot"}})) << text;
    }
}

}  // namespace tag_and_describe_params_test
