#include <gtest/gtest.h>

#include "util/json/json.h"
#include "workspace/tags.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;

class TagsTest : public ws_test::EntityFixture {};

// The object of the text; an empty object when it is none.
std::unique_ptr<ojson::Object> parseObject(const std::string& text) {
    ojson::ValuePtr root = ojson::parse(text);
    EXPECT_TRUE(root && root->asObject()) << text;
    auto object = std::make_unique<ojson::Object>();
    if (root && root->asObject()) object->assign(std::move(*root->asObject()));
    return object;
}

// The params column is fixed byte for byte: other tools read it.
TEST_F(TagsTest, ParamsBlobOfDefaultAndContinuousTags) {
    db::TagData tag;
    tag.name = "Shot";
    workspace::tagSave(*ws, tag);
    EXPECT_EQ(value("SELECT lower(hex(params)) FROM tags"), "82a2636dc2a776657273696f6e01");

    tag.cm = true;
    tag.continuous_cutoff_begin = 1.5f;
    tag.continuous_cutoff_end = 2.0f;
    tag.activation_labels = {filledUuid(7)};
    workspace::tagSave(*ws, tag);
    db::TagData read;
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, read));
    EXPECT_TRUE(read.cm);
    EXPECT_EQ(read.continuous_cutoff_begin, 1.5f);
    EXPECT_EQ(read.continuous_cutoff_end, 2.0f);
    EXPECT_EQ(read.activation_labels, std::vector<Uuid>{filledUuid(7)});
    EXPECT_TRUE(read.deactivation_tags.empty());
}

TEST_F(TagsTest, ParamsReading) {
    const std::string legacyText = "01234567-89ab-1def-0123-456789abcdef";
    struct Case {
        const char* name;
        std::string json;
        bool ok;
        float begin, end;
        std::vector<Uuid> deactivation;
    };
    Uuid legacy;
    ASSERT_TRUE(Uuid::parse("01234567-89ab-4def-a123-456789abcdef", legacy));
    Uuid plain;
    ASSERT_TRUE(Uuid::parse(legacyText, plain));
    const std::vector<Case> cases{
        {"single cut-off is the end", R"({"cm":true,"continuous_cutoff":3})", true, 0, 3, {}},
        {"end over the single cut-off", R"({"cm":true,"continuous_cutoff":3,"continuous_cutoff_end":4})", true, 0, 4, {}},
        {"no cm", R"({"version":1,"continuous_cutoff":3})", false, 0, 0, {}},
        {"cm not a boolean", R"({"cm":1})", false, 0, 0, {}},
        {"version 0 marks legacy uuids", R"({"cm":false,"deactivation_tags":[")" + legacyText + R"("]})", true, 0, 0,
         {legacy}},
        {"version 1 keeps them", R"({"version":1,"cm":false,"deactivation_tags":[")" + legacyText + R"("]})", true, 0,
         0, {plain}},
        {"bad elements are skipped",
         R"({"version":1,"cm":false,"deactivation_tags":[5,"nope",")" + legacyText + R"(",null]})", true, 0, 0,
         {plain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::TagData tag;
        tag.activation_tags = {filledUuid(1)};
        EXPECT_EQ(tag.paramsFromJSON(*parseObject(c.json)), c.ok);
        EXPECT_EQ(tag.continuous_cutoff_begin, c.begin);
        EXPECT_EQ(tag.continuous_cutoff_end, c.end);
        EXPECT_EQ(tag.deactivation_tags, c.deactivation);
        EXPECT_TRUE(tag.activation_tags.empty()) << "the group is reset before reading";
    }
}

// Up to version 37 no shortcut is written or read; from 38 it survives.
TEST_F(TagsTest, ShortcutColumnFollowsTheSchemaVersion) {
    for (const i32 version : {37, 38}) {
        SCOPED_TRACE(version);
        ws->setUserVersion(version);
        db::TagData tag;
        tag.shortcut_uuid = filledUuid(2);
        tag.color = {0.5f, 0.25f, 1.0f};
        tag.time_before = 2.5f;
        tag.imported = true;
        workspace::tagSave(*ws, tag);
        db::TagData read;
        ASSERT_TRUE(workspace::tagGetByUuid(*ws, tag.uuid, read));
        EXPECT_EQ(read.shortcut_uuid, version >= 38 ? filledUuid(2) : Uuid{});
        EXPECT_EQ(read.color, tag.color);
        EXPECT_EQ(read.time_before, 2.5f);
        EXPECT_EQ(read.time_after, 10.0f);
        EXPECT_TRUE(read.imported);
    }
}

TEST_F(TagsTest, RowWithDamagedColumnsKeepsDefaults) {
    exec("INSERT INTO tags(id,uuid,name,color,params) VALUES(3," + blobLiteral(filledUuid(3)) +
         ",'T','0.5 0.25',x'c1')");
    db::TagData tag;
    tag.cm = true;
    ASSERT_TRUE(workspace::tagGet(*ws, TagID{3}, tag));
    EXPECT_EQ(tag.color, (workspace::ColorRgb{0.5f, 0.25f, 1.0f}));
    EXPECT_TRUE(tag.cm) << "unreadable MessagePack leaves the params group";
    EXPECT_EQ(tag.description, "");
    float color[3] = {9, 9, 9};
    EXPECT_TRUE(workspace::tagGetColor(*ws, TagID{3}, color));
    EXPECT_EQ(color[1], 0.25f);
    EXPECT_EQ(color[2], 9.0f);
    EXPECT_FALSE(workspace::tagGetColor(*ws, TagID{4}, nullptr));
}

TEST_F(TagsTest, EntityAndDocumentForms) {
    db::TagData tag;
    tag.uuid = filledUuid(1);
    tag.id = TagID{5};
    tag.name = "Ecke, \xc3\xa4";
    tag.description = "d";
    ojson::Object entity;
    ASSERT_TRUE(tag.toJSON(entity));
    EXPECT_FALSE(entity.find("imported"));
    EXPECT_FALSE(entity.find("id"));
    db::TagData read;
    ASSERT_TRUE(read.fromJSON(entity));
    EXPECT_EQ(read.name, tag.name);

    entity.getObject("params").set("cm", nullptr);
    ASSERT_FALSE(read.fromJSON(entity));
    EXPECT_EQ(read.fromJSON(entity).error().message, "invalid params");
    entity.set("params", nullptr);
    EXPECT_EQ(read.fromJSON(entity).error().message, "params not set");

    ojson::Object document;
    tag.writeDocumentJSON(document, true);
    EXPECT_EQ(document.getString("name").payload(), "RWNrZSwgw6Q=");
    EXPECT_EQ(document.getNumber("id").toInt64(), 5);
    EXPECT_FALSE(document.find("shortcut_uuid"));
    document.getObject("params").set("cm", nullptr);
    db::TagData fromDocument;
    ASSERT_TRUE(fromDocument.readDocumentJSON(document, true));
    EXPECT_EQ(fromDocument.name, tag.name);
    EXPECT_EQ(fromDocument.uuid, tag.uuid);
    document.setString("name", "not base64!");
    ASSERT_TRUE(fromDocument.readDocumentJSON(document, false));
    EXPECT_EQ(fromDocument.name, "");
    document.set("time_after", nullptr);
    EXPECT_FALSE(fromDocument.readDocumentJSON(document, false));
}

TEST_F(TagsTest, RemoveOfAnUnknownIdEmitsAndFails) {
    ws_test::ChangeRecorder<TagID> changes(ws->tagsChanged);
    const AsyncResult<> result = workspace::tagRemove(*ws, TagID{9});
    EXPECT_EQ(result.errorText(), "Tag not found");
    EXPECT_EQ(changes.seen, (std::vector<std::pair<TagID, EntityChange>>{{TagID{9}, EntityChange::removed}}));
}

// The shortcut, the memberships and the row go in one step: all on success, none on failure.
TEST_F(TagsTest, RemoveIsOneStep) {
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        db::TagData tag;
        tag.shortcut_uuid = filledUuid(4);
        workspace::tagSave(*ws, tag);
        exec("INSERT INTO shortcuts(uuid,type,shortcut) VALUES(" + blobLiteral(filledUuid(4)) + ",'tag','a')");
        exec("INSERT INTO tag_groups_entries(tag_group_id,entry_type,entry_uuid) VALUES(1,'tag'," +
             blobLiteral(tag.uuid) + "),(1,'label'," + blobLiteral(tag.uuid) + ")");
        if (failing) {
            exec("CREATE TRIGGER refuse BEFORE DELETE ON tags BEGIN SELECT RAISE(ABORT,'refused'); END");
            EXPECT_ANY_THROW(workspace::tagRemove(*ws, *tag.id));
            EXPECT_EQ(value("SELECT COUNT(*) FROM shortcuts"), "1");
            EXPECT_EQ(value("SELECT COUNT(*) FROM tag_groups_entries"), "2");
            EXPECT_EQ(value("SELECT COUNT(*) FROM tags"), "1");
            exec("DROP TRIGGER refuse");
            exec("DELETE FROM tags");
            exec("DELETE FROM shortcuts");
            exec("DELETE FROM tag_groups_entries");
        } else {
            EXPECT_TRUE(workspace::tagRemove(*ws, *tag.id).ok());
            EXPECT_EQ(value("SELECT COUNT(*) FROM shortcuts"), "0");
            EXPECT_EQ(value("SELECT entry_type FROM tag_groups_entries"), "label");
            EXPECT_EQ(value("SELECT COUNT(*) FROM tags"), "0");
        }
    }
}

}  // namespace
