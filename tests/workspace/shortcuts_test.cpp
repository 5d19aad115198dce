#include <gtest/gtest.h>

#include "program/key_names.h"
#include "util/json/json.h"
#include "workspace/players.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;

class ShortcutsTest : public ws_test::EntityFixture {
protected:
    void SetUp() override {
        initKeyNames();
        EntityFixture::SetUp();
    }

    db::ShortcutData saved(std::string key, bool ctrl = false, bool shift = false, bool alt = false,
                           std::string type = "tag") {
        db::ShortcutData shortcut;
        shortcut.type = std::move(type);
        shortcut.shortcut = std::move(key);
        shortcut.mod_ctrl = ctrl;
        shortcut.mod_shift = shift;
        shortcut.mod_alt = alt;
        EXPECT_TRUE(workspace::shortcutSave(*ws, shortcut));
        return shortcut;
    }
};

TEST_F(ShortcutsTest, SaveAnnouncesChangedAndRefusesIncompleteRecords) {
    ws_test::ChangeRecorder<ShortcutID> changes(ws->shortcutsChanged);
    db::ShortcutData shortcut = saved("a", true);
    ASSERT_TRUE(shortcut.id);
    const Uuid uuid = shortcut.uuid;
    EXPECT_FALSE(uuid.isNull());
    ASSERT_TRUE(workspace::shortcutSave(*ws, shortcut));
    EXPECT_EQ(shortcut.uuid, uuid);
    EXPECT_EQ(changes.seen, (std::vector<std::pair<ShortcutID, EntityChange>>{
                                {*shortcut.id, EntityChange::changed}, {*shortcut.id, EntityChange::changed}}));

    for (const auto& [type, key] : {std::pair{"", "a"}, std::pair{"tag", ""}}) {
        db::ShortcutData incomplete;
        incomplete.type = type;
        incomplete.shortcut = key;
        EXPECT_FALSE(workspace::shortcutSave(*ws, incomplete));
        EXPECT_FALSE(incomplete.id);
        EXPECT_TRUE(incomplete.uuid.isNull());
    }
    EXPECT_EQ(workspace::shortcutListIds(*ws).size(), 1u);

    db::ShortcutData read;
    read.name = "kept";
    ASSERT_TRUE(workspace::shortcutGetByUuid(*ws, uuid, read));
    EXPECT_EQ(read.name, "kept");
    EXPECT_TRUE(read.mod_ctrl);
    EXPECT_FALSE(read.mod_shift);
    EXPECT_FALSE(workspace::shortcutGetByUuid(*ws, Uuid{}, read));
}

TEST_F(ShortcutsTest, FindMatchesKeysExactly) {
    const db::ShortcutData plain = saved("a");
    const db::ShortcutData withCtrl = saved("a", true);
    const db::ShortcutData label = saved("a", true, false, false, "label");
    const auto ids = [](const std::vector<db::ShortcutData>& found) {
        std::vector<ShortcutID> out;
        for (const db::ShortcutData& shortcut : found) out.push_back(*shortcut.id);
        return out;
    };
    EXPECT_TRUE(workspace::shortcutFind(*ws, "", "", false, false, false).empty());
    EXPECT_EQ(ids(workspace::shortcutFind(*ws, "a", "", false, false, false)), std::vector<ShortcutID>{*plain.id});
    EXPECT_EQ(ids(workspace::shortcutFind(*ws, "a", "", true, false, false)),
              (std::vector<ShortcutID>{*withCtrl.id, *label.id}));
    const std::vector<db::ShortcutData> labels = workspace::shortcutFind(*ws, "a", "label", true, false, false);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].uuid, label.uuid);
    EXPECT_EQ(labels[0].type, "label");
    EXPECT_TRUE(workspace::shortcutFind(*ws, "A", "", false, false, false).empty());
}

// Owners come table by table (tags, labels, tag groups, players, teams), ascending in each.
TEST_F(ShortcutsTest, OwnersInTableOrder) {
    const Uuid key = filledUuid(5);
    exec("INSERT INTO players(id,name,shortcut_uuid) VALUES(4,'P4'," + blobLiteral(key) + "),(2,'P2'," +
         blobLiteral(key) + "),(3,'P3',NULL)");
    exec("INSERT INTO tags(id,name,shortcut_uuid) VALUES(9,'T'," + blobLiteral(key) + ")");
    exec("INSERT INTO tag_groups(id,variant,name,shortcut_uuid) VALUES(6,'kit','K'," + blobLiteral(key) + ")");
    exec("INSERT INTO teams(id,name,shortcut_uuid) VALUES(1,'Reds'," + blobLiteral(key) + ")");
    exec("INSERT INTO labels(id,name,shortcut_uuid) VALUES(8,'L'," + blobLiteral(filledUuid(6)) + ")");
    const std::vector<EntityId> expected{
        TagID{9}, EntityId{std::in_place_index<entity_id_index::TagGroup>, 6}, PlayerID{2}, PlayerID{4}, TeamID{1}};
    EXPECT_EQ(workspace::shortcutOwners(*ws, key), expected);
    EXPECT_EQ(workspace::shortcutOwnerIds(*ws, workspace::ShortcutOwnerTable::labels, filledUuid(6)),
              std::vector<i64>{8});
    EXPECT_TRUE(workspace::shortcutOwners(*ws, Uuid{}).empty());
    EXPECT_TRUE(workspace::shortcutOwners(*ws, filledUuid(7)).empty());

    const EntityId kit{std::in_place_index<entity_id_index::Kit>, 6};
    EXPECT_EQ(workspace::shortcutUuidOfEntity(*ws, kit), key);
    EXPECT_EQ(workspace::shortcutUuidOfOwner(*ws, kit), key);
    EXPECT_EQ(workspace::shortcutUuidOfEntity(*ws, PlayerID{3}), Uuid{});
    EXPECT_FALSE(workspace::shortcutUuidOfOwner(*ws, PlayerID{3}));
    EXPECT_EQ(workspace::shortcutUuidOfEntity(*ws, MatchID{1}), Uuid{});
    EXPECT_EQ(workspace::shortcutUuidOfEntity(*ws, ReportID{1}), Uuid{});
    EXPECT_FALSE(workspace::shortcutUuidOfOwner(*ws, MatchID{1}));
    EXPECT_EQ(workspace::shortcutUuidOfEntity(*ws, TagID{9}), key);

    EXPECT_EQ(shortcutOwnerType(exporter3::EntityKind::TagGroup), "tag_group");
    EXPECT_FALSE(shortcutOwnerType(exporter3::EntityKind::Kit));
    EXPECT_FALSE(shortcutOwnerType(exporter3::EntityKind::Match));
}

TEST_F(ShortcutsTest, StrokeTexts) {
    struct Case {
        const char* key;
        bool ctrl, shift, alt;
        std::string rowText;
        std::string recordText;
    };
    const std::string unknown(getKeyName(0));
    const std::vector<Case> cases{
        {"a", true, false, true, "Ctrl+Alt+a", "Ctrl+Alt+a"},
        {"f1", true, true, true, "Ctrl+Shift+Alt+f1", "Ctrl+Shift+Alt+f1"},
        {"escape", false, true, false, "Shift+escape", "Shift+escape"},
        {"nokey", true, false, false, "Ctrl+" + unknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const db::ShortcutData shortcut = saved(c.key, c.ctrl, c.shift, c.alt);
        EXPECT_EQ(workspace::shortcutText(*ws, *shortcut.id), c.rowText);
        EXPECT_EQ(workspace::shortcutTextByUuid(*ws, shortcut.uuid), c.rowText);
        EXPECT_EQ(shortcut.text(), c.recordText);
    }
    EXPECT_EQ(workspace::shortcutText(*ws, ShortcutID{99}), "");
    EXPECT_EQ(workspace::shortcutTextByUuid(*ws, filledUuid(9)), "");
}

TEST_F(ShortcutsTest, JsonForm) {
    db::ShortcutData shortcut;
    shortcut.uuid = filledUuid(1);
    shortcut.name = "Shot";
    shortcut.shortcut = "a";
    shortcut.type = "tag";
    ojson::Object object;
    ASSERT_TRUE(shortcut.toJSON(object));
    for (const char* key : {"mod_shift", "mod_ctrl", "mod_alt"}) {
        ASSERT_TRUE(object.tryGetBoolean(key)) << key;
        EXPECT_FALSE(object.getBoolean(key).value());
    }
    object.set("type", nullptr);
    object.setBoolean("mod_alt", true);
    db::ShortcutData read;
    const db::JsonResult result = read.fromJSON(object);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "entry \"type\" not found");
    EXPECT_EQ(read.name, "Shot");
    EXPECT_TRUE(read.mod_alt) << "members before the failure keep their values";
}

}  // namespace
