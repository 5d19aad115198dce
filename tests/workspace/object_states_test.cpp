// The preset store: replacing in place, the names and the full list in their orders, and rows
// with NULL, empty, undecodable or foreign data.

#include <gtest/gtest.h>

#include "util/json/json.h"
#include "workspace/object_states.h"
#include "workspace/workspace.h"
#include "workspace_test_support.h"

namespace {

using workspace::ObjectStateType;

std::unique_ptr<ojson::Object> objectWith(std::string_view key, i32 value) {
    auto out = std::make_unique<ojson::Object>();
    out->setInt32(key, value);
    return out;
}

class ObjectStates : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    void TearDown() override { ws.reset(); }
    Shared<Workspace> ws;
};

TEST(ObjectStateTypes, TextsAndDisplayNamesMatchExactly) {
    EXPECT_EQ(workspace::objectStateTypeName(ObjectStateType::burnoutText), "burnout_text");
    EXPECT_EQ(workspace::objectStateTypeDisplayName(ObjectStateType::burnoutText), "Burnout text");
    EXPECT_EQ(workspace::objectStateTypeName(ObjectStateType::livestreamConfig2), "livestream_config2");
    EXPECT_EQ(workspace::objectStateTypeName(static_cast<ObjectStateType>(11)), "");
    EXPECT_EQ(workspace::objectStateTypeDisplayName(static_cast<ObjectStateType>(-1)), "");
    for (int i = 0; i <= 10; ++i) {
        const auto type = static_cast<ObjectStateType>(i);
        EXPECT_EQ(workspace::objectStateTypeFromName(workspace::objectStateTypeName(type)), type);
    }
    for (std::string_view foreign : {"Burnout_text", "burnout_text ", "", "list_container"})
        EXPECT_FALSE(workspace::objectStateTypeFromName(foreign).has_value()) << foreign;
}

TEST_F(ObjectStates, SavingTheSameTripleReplacesInPlaceAndLoadReplacesAllMembers) {
    ws->objectStateSave(ObjectStateType::assemblingStrip, "text", "a", *objectWith("v", 1));
    ws->objectStateSave(ObjectStateType::assemblingStrip, "text", "b", *objectWith("v", 2));
    ws->objectStateSave(ObjectStateType::assemblingStrip, "text", "a", *objectWith("w", 3));
    ws->objectStateSave(ObjectStateType::assemblingStrip, "", "a", *objectWith("v", 4));
    ws->objectStateSave(ObjectStateType::overlayState, "text", "", *objectWith("v", 5));
    EXPECT_EQ(query("SELECT count(*) FROM object_states"), "4");
    EXPECT_EQ(ws->objectStateNames(ObjectStateType::assemblingStrip, "text"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ws->objectStateNames(ObjectStateType::burnoutText, "").empty());

    ojson::Object loaded;
    loaded.setInt32("old", 9);
    EXPECT_TRUE(ws->objectStateLoad(ObjectStateType::assemblingStrip, "text", "a", loaded));
    EXPECT_EQ(loaded.write(), R"({"w":3})");
    EXPECT_TRUE(ws->objectStateLoad(ObjectStateType::overlayState, "text", "", loaded));
    EXPECT_EQ(loaded.write(), R"({"v":5})");

    ws->objectStateRemove(ObjectStateType::assemblingStrip, "text", "a");
    ws->objectStateRemove(ObjectStateType::assemblingStrip, "text", "never");
    EXPECT_EQ(ws->objectStateNames(ObjectStateType::assemblingStrip, "text"), std::vector<std::string>{"b"});
}

TEST_F(ObjectStates, LoadOfMissingEmptyOrForeignDataIsFalseAndLeavesTheObject) {
    SQLite::Database db = raw();
    db.exec("INSERT INTO object_states VALUES ('burnout_text','','null',NULL)");
    db.exec("INSERT INTO object_states VALUES ('burnout_text','','empty',x'')");
    db.exec("INSERT INTO object_states VALUES ('burnout_text','','text','{\"a\":1}')");
    db.exec("INSERT INTO object_states VALUES ('burnout_text','','array',x'9101')");
    for (std::string_view name : {"never", "null", "empty", "text", "array"}) {
        ojson::Object object;
        object.setInt32("kept", 1);
        EXPECT_FALSE(ws->objectStateLoad(ObjectStateType::burnoutText, "", name, object)) << name;
        EXPECT_EQ(object.write(), R"({"kept":1})") << name;
    }
}

TEST_F(ObjectStates, DuplicateRowsAreAllUpdatedListedAndRemoved) {
    SQLite::Database db = raw();
    db.exec("INSERT INTO object_states VALUES ('name_builder','actions','default',NULL)");
    db.exec("INSERT INTO object_states VALUES ('name_builder','actions','default',NULL)");
    ws->objectStateSave(ObjectStateType::nameBuilder, "actions", "default", *objectWith("v", 1));
    EXPECT_EQ(query("SELECT count(*) FROM object_states WHERE data IS NOT NULL"), "2");
    EXPECT_EQ(ws->objectStateNames(ObjectStateType::nameBuilder, "actions").size(), 2u);
    EXPECT_EQ(ws->objectStateListAll().size(), 2u);
    ws->objectStateRemove(ObjectStateType::nameBuilder, "actions", "default");
    EXPECT_EQ(query("SELECT count(*) FROM object_states"), "0");
}

TEST_F(ObjectStates, TheFullListSortsByTypeThenObjectTypeThenNameAndSkipsForeignTypes) {
    ojson::Object any;
    any.setInt32("v", 1);
    ws->objectStateSave(ObjectStateType::playerLayout, "", "x", any);
    ws->objectStateSave(ObjectStateType::dynamicDrawingObject, "polygon", "a", any);
    ws->objectStateSave(ObjectStateType::dynamicDrawingObject, "arrow", "ba", any);
    ws->objectStateSave(ObjectStateType::dynamicDrawingObject, "arrow", "b", any);
    ws->objectStateSave(ObjectStateType::dynamicDrawingObject, "arrow", "a", any);
    ws->objectStateSave(ObjectStateType::dynamicDrawingObject, "arrow", "B", any);
    SQLite::Database db = raw();
    db.exec("INSERT INTO object_states VALUES ('Burnout_text','','z',NULL)");
    db.exec("INSERT INTO object_states VALUES ('burnout_text ','','z',NULL)");

    std::vector<std::string> listed;
    for (const workspace::ObjectStateEntry& entry : ws->objectStateListAll())
        listed.push_back(fmt::format("{}|{}|{}", static_cast<int>(entry.type), entry.objectType, entry.name));
    EXPECT_EQ(listed,
              (std::vector<std::string>{"0|arrow|B", "0|arrow|a", "0|arrow|b", "0|arrow|ba", "0|polygon|a", "1||x"}));
}

TEST_F(ObjectStates, DatabaseErrorsReachTheCaller) {
    SQLite::Database db = raw();
    db.exec("DROP TABLE object_states");
    ojson::Object object;
    EXPECT_THROW(ws->objectStateSave(ObjectStateType::burnoutText, "", "a", object), SQLite::Exception);
    EXPECT_THROW(ws->objectStateLoad(ObjectStateType::burnoutText, "", "a", object), SQLite::Exception);
    EXPECT_THROW(ws->objectStateListAll(), SQLite::Exception);
}

}  // namespace
