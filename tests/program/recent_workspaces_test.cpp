#include <gtest/gtest.h>

#include <fmt/format.h>

#include "program/preferences_db.h"
#include "program/recent_workspaces.h"
#include "program/settings.h"
#include "test_support.h"

namespace {

class PreferencesRecentWorkspacesTest : public test_support::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(store_.open(settings_, dir()));
    }
    std::string stored() {
        std::string text;
        store_.get("last_opened_workspaces", &text);
        return text;
    }
    std::vector<std::string> paths() {
        std::vector<std::string> result;
        for (const LastOpenedWorkspace& entry : store_.lastOpenedWorkspaces()) result.push_back(entry.path);
        return result;
    }

    Settings settings_;
    PreferencesDb store_;
};

TEST_F(PreferencesRecentWorkspacesTest, EntriesAreStoredNewestFirstAsCompactJson) {
    EXPECT_TRUE(store_.lastOpenedWorkspaces().empty());
    store_.addLastOpenedWorkspace({"/a", Date{2025, 3, 7}});
    store_.addLastOpenedWorkspace({"/b", std::nullopt});
    EXPECT_EQ(stored(), R"([{"path":"/b"},{"last_used":"2025-03-07","path":"/a"}])");
}

TEST_F(PreferencesRecentWorkspacesTest, AddingAKnownPathMovesItToTheFrontWithTheNewDate) {
    store_.addLastOpenedWorkspace({"/a", Date{2024, 1, 1}});
    store_.addLastOpenedWorkspace({"/b", Date{2024, 1, 2}});
    store_.addLastOpenedWorkspace({"/a", Date{2025, 3, 7}});
    const std::vector<LastOpenedWorkspace> expected = {{"/a", Date{2025, 3, 7}}, {"/b", Date{2024, 1, 2}}};
    EXPECT_EQ(store_.lastOpenedWorkspaces(), expected);
}

TEST_F(PreferencesRecentWorkspacesTest, TheListKeepsFiftyOlderEntriesBeforeTheNewOne) {
    for (int i = 0; i < 50; ++i) store_.addLastOpenedWorkspace({fmt::format("/w{}", i), std::nullopt});
    ASSERT_EQ(paths().size(), 50u);

    store_.addLastOpenedWorkspace({"/new1", std::nullopt});
    EXPECT_EQ(paths().size(), 51u);
    EXPECT_EQ(paths().back(), "/w0");

    store_.addLastOpenedWorkspace({"/new2", std::nullopt});
    const std::vector<std::string> list = paths();
    EXPECT_EQ(list.size(), 51u);
    EXPECT_EQ(list.front(), "/new2");
    EXPECT_EQ(list[1], "/new1");
    EXPECT_EQ(list.back(), "/w1");  // the oldest was dropped before the insert
}

TEST_F(PreferencesRecentWorkspacesTest, MixedStoredElementsReadAsTheUsableEntries) {
    store_.set("last_opened_workspaces", R"(["/a",{"path":"/b","last_used":"07.03.2025"},5,{"last_used":"2025-01-01"}])");
    const std::vector<LastOpenedWorkspace> expected = {{"/a", std::nullopt}, {"/b", Date{2025, 3, 7}}};
    EXPECT_EQ(store_.lastOpenedWorkspaces(), expected);

    // Written back, the plain string becomes an object without a date.
    store_.addLastOpenedWorkspace({"/c", std::nullopt});
    EXPECT_EQ(stored(), R"([{"path":"/c"},{"path":"/a"},{"last_used":"2025-03-07","path":"/b"}])");
}

TEST(PreferencesRecentWorkspaces, UnreadableTextsAndDates) {
    struct Case {
        const char* text;
        std::vector<LastOpenedWorkspace> entries;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"not json", {}},
        {R"({"path":"/a"})", {}},
        {R"([{"path":"/a"},)", {}},
        {R"([{"path":5},{"path":"/b","last_used":"soon"}])", {{"/b", Date{1970, 1, 1}}}},
        {R"([{"path":"/c","last_used":"2024-12-31"}])", {{"/c", Date{2024, 12, 31}}}},
        {R"([{"path":"/d","last_used":"2024.02.03"}])", {{"/d", Date{2024, 2, 3}}}},
        {R"([{"path":"/e","last_used":7}])", {{"/e", std::nullopt}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseLastOpenedWorkspaces(c.text), c.entries) << c.text;
}

TEST_F(PreferencesRecentWorkspacesTest, RemovingAPathRemovesEveryEntryAndStoresAgain) {
    store_.set("last_opened_workspaces", R"(["/a","/b","/a"])");
    store_.removeLastOpenedWorkspace("/a");
    EXPECT_EQ(stored(), R"([{"path":"/b"}])");

    store_.removeLastOpenedWorkspace("/missing");
    EXPECT_EQ(stored(), R"([{"path":"/b"}])");

    store_.remove("last_opened_workspaces");
    store_.removeLastOpenedWorkspace("/b");
    EXPECT_EQ(stored(), "[]");
}

}  // namespace
