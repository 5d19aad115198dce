#include <gtest/gtest.h>

#include "util/json/json.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/labels.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;

class TagGroupsTest : public ws_test::EntityFixture {
protected:
    TagGroupID addGroup(TagGroupVariant variant, std::vector<db::TagGroupEntry> entries = {}) {
        db::TagGroupData group;
        group.name = "G";
        group.variant = variant;
        group.entries = std::move(entries);
        workspace::tagGroupSave(*ws, group);
        return *group.id;
    }
    std::string memberCount() { return value("SELECT COUNT(*) FROM tag_groups_entries"); }
};

// Schemas before 30 had no kits: every group is listed whatever variant is asked for.
TEST_F(TagGroupsTest, VariantFilterFromVersion30) {
    const TagGroupID normal = addGroup(TagGroupVariant::normal);
    const TagGroupID kit = addGroup(TagGroupVariant::kit);
    const auto other = static_cast<TagGroupVariant>(5);
    struct Case {
        i32 version;
        TagGroupVariant variant;
        std::vector<TagGroupID> expected;
    };
    const std::vector<Case> cases{
        {29, TagGroupVariant::normal, {normal, kit}}, {29, TagGroupVariant::kit, {normal, kit}},
        {29, other, {normal, kit}},                   {30, TagGroupVariant::normal, {normal}},
        {30, TagGroupVariant::kit, {kit}},            {30, other, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("version {} variant {}", c.version, static_cast<u32>(c.variant)));
        ws->setUserVersion(c.version);
        EXPECT_EQ(workspace::tagGroupListIds(*ws, c.variant), c.expected);
    }
    // A row whose variant is the empty text is still no group of an unknown variant.
    exec("UPDATE tag_groups SET variant='' WHERE id=" + std::to_string(kit.value));
    EXPECT_TRUE(workspace::tagGroupListIds(*ws, other).empty());
    exec("UPDATE tag_groups SET name='it''s' WHERE id=" + std::to_string(normal.value));
    EXPECT_EQ(workspace::tagGroupFindByName(*ws, "it's", TagGroupVariant::normal), std::vector<TagGroupID>{normal});
    EXPECT_TRUE(workspace::tagGroupFindByName(*ws, "it's", TagGroupVariant::kit).empty());
}

TEST_F(TagGroupsTest, MembersAreRewrittenInOrder) {
    const db::TagGroupEntry tagA{TagGroupEntryType::tag, filledUuid(1)};
    const db::TagGroupEntry playerB{TagGroupEntryType::player, filledUuid(2)};
    db::TagGroupData group;
    group.entries = {tagA, playerB, tagA, {TagGroupEntryType::label, Uuid{}}};
    group.color = {0.5f, 0.25f, 1.0f};
    group.shortcut_uuid = filledUuid(9);
    ws_test::ChangeRecorder<TagGroupID> changes(ws->tagGroupsChanged);
    std::vector<std::string> membersAtEmit;
    changes.onEmit = [&](const TagGroupID&, const EntityChange&) { membersAtEmit.push_back(memberCount()); };
    workspace::tagGroupSave(*ws, group);
    EXPECT_EQ(memberCount(), "4");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tag_groups_entries WHERE entry_uuid IS NULL"), "1");
    exec("INSERT INTO tag_groups_entries(tag_group_id,entry_type,entry_uuid) VALUES(" + std::to_string(group.id->value) +
         ",'Tag'," + blobLiteral(filledUuid(3)) + ")");
    db::TagGroupData read;
    ASSERT_TRUE(workspace::tagGroupGetByUuid(*ws, group.uuid, read));
    EXPECT_EQ(read.entries, (std::vector<db::TagGroupEntry>{tagA, playerB, tagA}));
    EXPECT_EQ(read.color, group.color);
    EXPECT_EQ(read.shortcut_uuid, filledUuid(9));

    group.entries = {playerB};
    workspace::tagGroupSave(*ws, group);
    EXPECT_EQ(memberCount(), "1");
    EXPECT_EQ(changes.seen, (std::vector<std::pair<TagGroupID, EntityChange>>{{*group.id, EntityChange::created},
                                                                              {*group.id, EntityChange::changed}}));
    EXPECT_EQ(membersAtEmit, (std::vector<std::string>{"4", "1"})) << "announced after the members are written";

    read.removeEntry(filledUuid(1));
    EXPECT_EQ(read.entries, (std::vector<db::TagGroupEntry>{playerB, tagA}));
}

// The members are deleted and inserted in one step: a failing insert keeps the old members.
TEST_F(TagGroupsTest, FailedSaveKeepsTheOldMembers) {
    const db::TagGroupEntry kept{TagGroupEntryType::team, filledUuid(1)};
    const TagGroupID id = addGroup(TagGroupVariant::normal, {kept, kept});
    exec("CREATE TRIGGER refuse BEFORE INSERT ON tag_groups_entries WHEN NEW.entry_type='label' BEGIN "
         "SELECT RAISE(ABORT,'refused'); END");
    db::TagGroupData group;
    ASSERT_TRUE(workspace::tagGroupGet(*ws, id, group));
    group.name = "Renamed";
    group.entries = {{TagGroupEntryType::tag, filledUuid(2)}, {TagGroupEntryType::label, filledUuid(3)}};
    ws_test::ChangeRecorder<TagGroupID> changes(ws->tagGroupsChanged);
    EXPECT_ANY_THROW(workspace::tagGroupSave(*ws, group));
    EXPECT_TRUE(changes.seen.empty());
    db::TagGroupData read;
    ASSERT_TRUE(workspace::tagGroupGet(*ws, id, read));
    EXPECT_EQ(read.name, "G");
    EXPECT_EQ(read.entries, (std::vector<db::TagGroupEntry>{kept, kept}));

    db::TagGroupData fresh;
    fresh.entries = {{TagGroupEntryType::label, filledUuid(3)}};
    EXPECT_ANY_THROW(workspace::tagGroupSave(*ws, fresh));
    EXPECT_FALSE(fresh.id) << "no id for a row that was rolled back";
    EXPECT_EQ(value("SELECT COUNT(*) FROM tag_groups"), "1");
}

TEST_F(TagGroupsTest, Remove) {
    ws_test::ChangeRecorder<TagGroupID> changes(ws->tagGroupsChanged);
    EXPECT_EQ(workspace::tagGroupRemove(*ws, TagGroupID{8}).errorText(), "Not found");
    EXPECT_TRUE(changes.seen.empty());

    db::TagGroupData group;
    group.shortcut_uuid = filledUuid(4);
    group.entries = {{TagGroupEntryType::tag, filledUuid(1)}};
    workspace::tagGroupSave(*ws, group);
    const TagGroupID other = addGroup(TagGroupVariant::kit, {{TagGroupEntryType::tag, filledUuid(1)}});
    exec("INSERT INTO shortcuts(uuid,type,shortcut) VALUES(" + blobLiteral(filledUuid(4)) + ",'tag_group','g')");
    ASSERT_TRUE(workspace::tagGroupRemove(*ws, *group.id).ok());
    EXPECT_EQ(value("SELECT COUNT(*) FROM shortcuts"), "0");
    EXPECT_EQ(value("SELECT tag_group_id FROM tag_groups_entries"), std::to_string(other.value));
    EXPECT_EQ(value("SELECT COUNT(*) FROM tag_groups"), "1");
}

TEST_F(TagGroupsTest, MembersResolveToTheirRows) {
    db::TagData tag;
    workspace::tagSave(*ws, tag);
    db::LabelData label;
    workspace::labelSave(*ws, label);
    const Optional<EntityId> tagId = workspace::tagGroupEntryResolveId(*ws, {TagGroupEntryType::tag, tag.uuid});
    ASSERT_TRUE(tagId);
    EXPECT_EQ(std::get<TagID>(*tagId), *tag.id);
    const Optional<EntityId> labelId = workspace::tagGroupEntryResolveId(*ws, {TagGroupEntryType::label, label.uuid});
    ASSERT_TRUE(labelId);
    EXPECT_EQ(std::get<LabelID>(*labelId), *label.id);
    EXPECT_FALSE(workspace::tagGroupEntryResolveId(*ws, {TagGroupEntryType::player, tag.uuid}));
    ASSERT_TRUE(workspace::tagRemove(*ws, *tag.id).ok());
    EXPECT_FALSE(workspace::tagGroupEntryResolveId(*ws, {TagGroupEntryType::tag, tag.uuid}));
}

TEST_F(TagGroupsTest, JsonFormAndDependencies) {
    db::TagGroupData group;
    group.uuid = filledUuid(1);
    group.variant = TagGroupVariant::kit;
    ojson::Object object;
    ASSERT_TRUE(group.toJSON(object));
    ASSERT_TRUE(object.tryGetArray("entries"));
    EXPECT_TRUE(object.getArray("entries").payload().empty());
    EXPECT_EQ(object.getString("variant").payload(), "kit");

    ojson::Array& entries = object.getArray("entries");
    ojson::Object& good = entries.addObject();
    good.setString("type", "player");
    good.setString("uuid", filledUuid(2).toString());
    ojson::Object& badType = entries.addObject();
    badType.setString("type", "Player");
    badType.setString("uuid", filledUuid(3).toString());
    entries.addString().set("tag");
    db::TagGroupData read;
    ASSERT_TRUE(read.fromJSON(object));
    EXPECT_EQ(read.entries, (std::vector<db::TagGroupEntry>{{TagGroupEntryType::player, filledUuid(2)}}));
    EXPECT_EQ(read.variant, TagGroupVariant::kit);
    object.setString("variant", "normal ");
    const db::JsonResult bad = read.fromJSON(object);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message, "");

    read.entries.push_back({TagGroupEntryType::tag, Uuid{}});
    read.variant = TagGroupVariant::kit;
    exporter3::DependencyList list;
    EXPECT_EQ(read.collectDependencies(list), exporter3::AddResult::added);
    EXPECT_TRUE(list.contains({exporter3::EntityKind::Kit, filledUuid(1)}));
    EXPECT_FALSE(list.contains({exporter3::EntityKind::TagGroup, filledUuid(1)}));
    EXPECT_TRUE(list.contains({exporter3::EntityKind::Player, filledUuid(2)}));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(read.collectDependencies(list), exporter3::AddResult::alreadyListed);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
