#include <gtest/gtest.h>

#include "util/json/json.h"
#include "workspace/directory_tree.h"
#include "workspace/entity_cleanup.h"
#include "workspace/labels.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;

class LabelsTest : public ws_test::EntityFixture {
protected:
    db::LabelData addLabel(std::string name) {
        db::LabelData label;
        label.name = std::move(name);
        workspace::labelSave(*ws, label);
        return label;
    }
    void storeOrderText(const std::string& text) { workspace::infoSave(*ws, "order_of_labels", text.data(), text.size()); }
    i64 labelCount() { return std::stoll(value("SELECT COUNT(*) FROM labels")); }
};

// Up to version 37 the column is shortcut_id and holds no shortcut; from 38 the uuid survives.
TEST_F(LabelsTest, ShortcutColumnFollowsTheSchemaVersion) {
    for (const i32 version : {37, 38}) {
        SCOPED_TRACE(version);
        exec("DROP TABLE labels");
        exec(fmt::format("CREATE TABLE labels(id INTEGER,uuid BLOB,name TEXT,color TEXT,{} BLOB,PRIMARY KEY(id "
                         "AUTOINCREMENT))",
                         version >= 38 ? "shortcut_uuid" : "shortcut_id"));
        ws->setUserVersion(version);
        db::LabelData label;
        label.name = "Key";
        label.color = {0.5f, 0.25f, 1.0f};
        label.shortcut_uuid = filledUuid(3);
        ASSERT_NO_THROW(workspace::labelSave(*ws, label));
        EXPECT_EQ(value("SELECT color FROM labels"), "0.5 0.25 1");
        db::LabelData read;
        ASSERT_TRUE(workspace::labelGet(*ws, *label.id, read));
        EXPECT_EQ(read.shortcut_uuid, version >= 38 ? filledUuid(3) : Uuid{});
        EXPECT_EQ(read.uuid, label.uuid);
        EXPECT_EQ(read.name, "Key");
    }
}

TEST_F(LabelsTest, SaveEmitsCreatedThenChangedAndKeepsTheUuid) {
    ws_test::ChangeRecorder<LabelID> changes(ws->labelsChanged);
    db::LabelData label = addLabel("A");
    const Uuid first = label.uuid;
    EXPECT_FALSE(first.isNull());
    workspace::labelSave(*ws, label);
    EXPECT_EQ(label.uuid, first);
    db::LabelData ghost;
    ghost.id = LabelID{40};
    workspace::labelSave(*ws, ghost);
    const std::vector<std::pair<LabelID, EntityChange>> expected{
        {*label.id, EntityChange::created}, {*label.id, EntityChange::changed}, {LabelID{40}, EntityChange::changed}};
    EXPECT_EQ(changes.seen, expected);
    exec("UPDATE labels SET color='0.5 0.25' WHERE id=40");
    db::LabelData partial;
    partial.color = {9.0f, 9.0f, 9.0f};
    ASSERT_TRUE(workspace::labelGet(*ws, LabelID{40}, partial));
    EXPECT_EQ(partial.color, (workspace::ColorRgb{0.5f, 0.25f, 9.0f}));
}

TEST_F(LabelsTest, IconTable) {
    std::vector<std::string_view> names;
    forEachLabelIcon([&](LabelIcon icon) {
        names.push_back(labelIconName(icon));
        EXPECT_EQ(labelIconFromName(labelIconName(icon)), icon);
    });
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(labelIconName(LabelIcon::cross), "x");
    EXPECT_FALSE(labelIconFromName("cross"));
    EXPECT_FALSE(labelIconFromName(""));
    EXPECT_FALSE(labelIconFromName("Smile"));
    const auto outside = static_cast<LabelIcon>(10);
    EXPECT_EQ(labelIconName(outside), "");
    EXPECT_EQ(labelIconDisplayName(outside), "Square");
    EXPECT_EQ(labelIconPath(outside), "icons/tagging_location/square.webp");
    EXPECT_EQ(labelIconDisplayName(LabelIcon::exclamationMark), "Exclamation mark");
}

// Without a list the default one is computed, and its labels are made only once.
TEST_F(LabelsTest, DefaultListCreatesSmileFrownHeartOnce) {
    const db::LabelData olderHeart = addLabel("Heart");
    addLabel("Heart");
    const std::vector<LabelOrderEntry> first = workspace::labelOrder(*ws);
    const std::vector<LabelOrderEntry> second = workspace::labelOrder(*ws);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(labelCount(), 4);
    EXPECT_EQ(first[0].icon, LabelIcon::smile);
    EXPECT_EQ(first[1].icon, LabelIcon::frown);
    EXPECT_EQ(first[2], (LabelOrderEntry{olderHeart.uuid, LabelIcon::heart}));
    EXPECT_EQ(workspace::labelFindByName(*ws, "Smile").front().second, first[0].label);
    db::LabelData smile;
    ASSERT_TRUE(workspace::labelGetByUuid(*ws, first[0].label, smile));
    EXPECT_EQ(smile.color, (workspace::ColorRgb{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM info WHERE name='order_of_labels'"), "0");
}

TEST_F(LabelsTest, StoredListIsReadElementByElement) {
    const db::LabelData seven = [&] {
        db::LabelData label;
        label.id = LabelID{7};
        label.name = "Seven";
        workspace::labelSave(*ws, label);
        return label;
    }();
    const db::LabelData other = addLabel("Other");
    const std::string otherText = other.uuid.toString();
    struct Case {
        const char* name;
        std::string text;
        std::vector<LabelOrderEntry> expected;
    };
    const std::vector<Case> cases{
        {"empty array", R"({"arr":[]})", {}},
        {"label_id wins over label_uuid",
         R"({"arr":[{"label_id":7,"label_uuid":")" + otherText + R"(","icon_name":"star"}]})",
         {{seven.uuid, LabelIcon::star}}},
        {"cross is no icon name",
         R"({"arr":[{"label_uuid":")" + otherText + R"(","icon_name":"cross"},{"label_uuid":")" + otherText +
             R"(","icon_name":"x"}]})",
         {{other.uuid, LabelIcon::cross}}},
        {"non-objects, unknown ids and removed labels are skipped",
         R"({"arr":[5,"x",null,[],{"label_id":99,"icon_name":"star"},{"label_uuid":")" +
             filledUuid(9).toString() + R"(","icon_name":"star"},{"label_id":7,"icon_name":"heart"}]})",
         {{seven.uuid, LabelIcon::heart}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeOrderText(c.text);
        EXPECT_EQ(workspace::labelOrder(*ws), c.expected);
    }
    EXPECT_EQ(labelCount(), 2) << "a stored list never creates labels";
}

// A damaged list shows the default list instead of failing every grid that reads it.
TEST_F(LabelsTest, UnreadableListFallsBackToTheDefault) {
    for (const std::string text : {"{not json", "[1,2]", "\"arr\"", R"({"arr":{}})", R"({"other":[]})"}) {
        SCOPED_TRACE(text);
        storeOrderText(text);
        std::vector<LabelOrderEntry> order;
        ASSERT_NO_THROW(order = workspace::labelOrder(*ws));
        ASSERT_EQ(order.size(), 3u);
        EXPECT_EQ(order[2].icon, LabelIcon::heart);
    }
    EXPECT_EQ(labelCount(), 3);
}

TEST_F(LabelsTest, SavedListKeepsOrderAndRepeatsInCompactText) {
    const db::LabelData a = addLabel("A");
    const db::LabelData b = addLabel("B");
    const std::vector<LabelOrderEntry> order{
        {b.uuid, LabelIcon::circle}, {a.uuid, LabelIcon::cross}, {b.uuid, LabelIcon::exclamationMark}};
    workspace::labelOrderSave(*ws, order);
    EXPECT_EQ(workspace::labelOrder(*ws), order);
    const std::string text = *workspace::infoGet(*ws, "order_of_labels");
    EXPECT_EQ(text.find_first_of("\n\t "), std::string::npos) << text;
    EXPECT_NE(text.find(R"("icon_name":"x")"), std::string::npos) << text;
}

TEST_F(LabelsTest, RemoveOfAnUnknownIdChangesNothing) {
    ws_test::ChangeRecorder<LabelID> changes(ws->labelsChanged);
    const AsyncResult<> result = workspace::labelRemove(*ws, LabelID{12});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.errorText(), "Not found");
    EXPECT_TRUE(changes.seen.empty());
}

TEST_F(LabelsTest, RemoveTakesShortcutAndMembershipsAlong) {
    db::LabelData label;
    label.name = "Gone";
    label.shortcut_uuid = filledUuid(4);
    workspace::labelSave(*ws, label);
    const db::LabelData kept = addLabel("Kept");
    exec("INSERT INTO shortcuts(uuid,type,shortcut) VALUES(" + blobLiteral(filledUuid(4)) + ",'label','a')");
    exec("INSERT INTO tag_groups_entries(tag_group_id,entry_type,entry_uuid) VALUES(1,'label'," +
         blobLiteral(label.uuid) + "),(1,'label'," + blobLiteral(kept.uuid) + ")");
    ws_test::ChangeRecorder<LabelID> changes(ws->labelsChanged);
    ASSERT_TRUE(workspace::labelRemove(*ws, *label.id).ok());
    EXPECT_EQ(changes.seen, (std::vector<std::pair<LabelID, EntityChange>>{{*label.id, EntityChange::removed}}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM shortcuts"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tag_groups_entries"), "1");
    EXPECT_EQ(labelCount(), 1);
}

// The memberships and the shortcut are removed in one step with the row: a failing DELETE
// leaves all of them in place.
TEST_F(LabelsTest, FailedRemoveKeepsEverything) {
    db::LabelData label;
    label.name = "Stays";
    label.shortcut_uuid = filledUuid(4);
    workspace::labelSave(*ws, label);
    exec("INSERT INTO shortcuts(uuid,type,shortcut) VALUES(" + blobLiteral(filledUuid(4)) + ",'label','a')");
    exec("INSERT INTO tag_groups_entries(tag_group_id,entry_type,entry_uuid) VALUES(1,'label'," +
         blobLiteral(label.uuid) + ")");
    exec("CREATE TRIGGER refuse BEFORE DELETE ON labels BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_ANY_THROW(workspace::labelRemove(*ws, *label.id));
    EXPECT_EQ(value("SELECT COUNT(*) FROM shortcuts"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tag_groups_entries"), "1");
    EXPECT_EQ(labelCount(), 1);
}

TEST_F(LabelsTest, JsonForm) {
    db::LabelData label;
    label.uuid = filledUuid(1);
    label.name = "N";
    label.color = {0.5f, 0.25f, 1.0f};
    ojson::Object object;
    ASSERT_TRUE(label.toJSON(object));
    EXPECT_FALSE(object.find("shortcut_uuid"));
    EXPECT_EQ(object.getString("color").payload(), "0.5 0.25 1");
    db::LabelData read;
    ASSERT_TRUE(read.fromJSON(object));
    EXPECT_EQ(read.name, "N");
    EXPECT_EQ(read.color, label.color);
    object.set("color", nullptr);
    const db::JsonResult missing = read.fromJSON(object);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "entry \"color\" not found");
}

}  // namespace
