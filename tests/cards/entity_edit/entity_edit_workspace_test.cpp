// The entity edit cards against a workspace: the tag's params document, the activation lists'
// uuids, captured shortcuts, avatars and report copies.

#include <gtest/gtest.h>

#include <cstring>

#include "cards/entity_edit/entity_record.h"
#include "cards/entity_edit/entity_shortcut.h"
#include "cards/entity_edit/match_name.h"
#include "cards/entity_edit/report_copy.h"
#include "cards/entity_edit/tag_activation.h"
#include "util/image/codec.h"
#include "workspace/avatars.h"
#include "workspace/entity_test_support.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/shortcuts.h"

using namespace entity_edit;

namespace {

class EntityEditWorkspaceTest : public ws_test::EntityFixture {
protected:
    TagID addTag(const char* name) {
        db::TagData tag;
        tag.name = name;
        EXPECT_TRUE(workspace::tagSave(*ws, tag));
        return *tag.id;
    }
    LabelID addLabel(const char* name) {
        db::LabelData label;
        label.name = name;
        EXPECT_TRUE(workspace::labelSave(*ws, label));
        return *label.id;
    }
    static EntityId tagEntry(TagID id) { return EntityId(std::in_place_index<entity_id_index::Tag>, id); }
    static EntityId labelEntry(LabelID id) { return EntityId(std::in_place_index<entity_id_index::Label>, id); }
};

TEST_F(EntityEditWorkspaceTest, TagParamsFollowTheCardsEdits) {
    const TagID tagId = addTag("Shot");
    const TagID other = addTag("Pass");
    const LabelID label = addLabel("Left");
    const std::string params = "SELECT params FROM tags WHERE id=" + std::to_string(tagId.value);

    EntityRecord record = entityRecordLoad(*ws, tagEntry(tagId));
    auto& tag = std::get<db::TagData>(record);
    tag.cm = true;
    tag.continuous_cutoff_begin = 1.5f;
    tag.continuous_cutoff_end = 2.5f;
    ActivationUuids activation = uuidsFromEntries(*ws, {labelEntry(label), tagEntry(other)});
    tag.activation_tags = activation.tags;
    tag.activation_labels = activation.labels;
    tag.deactivation_tags = uuidsFromEntries(*ws, {tagEntry(other)}).tags;
    tag.time_before = 3.0f;
    tag.time_after = 8.0f;
    ASSERT_TRUE(entityRecordSave(*ws, record));

    const std::string written = value(params);
    // The params document is binary; its keys appear as they stand.
    for (const char* key : {"cm", "continuous_cutoff_begin", "continuous_cutoff_end", "activation_tags",
                            "activation_labels", "deactivation_tags"}) {
        EXPECT_NE(written.find(key), std::string::npos) << key << " in " << written;
    }
    EXPECT_EQ(value("SELECT time_before || ' ' || time_after FROM tags WHERE id=" + std::to_string(tagId.value)),
              "3.0 8.0");

    // Back to entries: tags first, then labels; a removed row is left out.
    EntityRecord again = entityRecordLoad(*ws, tagEntry(tagId));
    const auto& loaded = std::get<db::TagData>(again);
    EXPECT_EQ(entriesFromUuids(*ws, loaded.activation_tags, loaded.activation_labels),
              (std::vector<EntityId>{tagEntry(other), labelEntry(label)}));
    workspace::labelRemove(*ws, label);
    EXPECT_EQ(entriesFromUuids(*ws, loaded.activation_tags, loaded.activation_labels),
              (std::vector<EntityId>{tagEntry(other)}));

    // Hold mode and empty lists: no cut-offs and no lists in the document.
    tag.cm = false;
    tag.activation_tags.clear();
    tag.activation_labels.clear();
    tag.deactivation_tags.clear();
    ASSERT_TRUE(entityRecordSave(*ws, record));
    const std::string hold = value(params);
    EXPECT_NE(hold.find("cm"), std::string::npos);
    EXPECT_FALSE(std::get<db::TagData>(entityRecordLoad(*ws, tagEntry(tagId))).cm);
    for (const char* key : {"continuous_cutoff_begin", "activation_tags", "activation_labels", "deactivation_tags"}) {
        EXPECT_EQ(hold.find(key), std::string::npos) << key << " in " << hold;
    }
}

TEST_F(EntityEditWorkspaceTest, RecordsOfRowsNotFoundCarryNothing) {
    EntityRecord missing = entityRecordLoad(*ws, tagEntry(TagID{999}));
    EXPECT_FALSE(entityRecordFound(missing));
    EXPECT_FALSE(entityRecordColor(missing));
    EXPECT_FALSE(entityRecordSetColor(missing, {0.1f, 0.2f, 0.3f}));
    EXPECT_FALSE(entityRecordSave(*ws, missing));
    EXPECT_FALSE(storeEntityShortcut(*ws, tagEntry(TagID{999}), missing, {"f", false, false, false}));
}

TEST_F(EntityEditWorkspaceTest, CapturedShortcutIsStoredOverwrittenAndRemoved) {
    const TagID tagId = addTag("Shot");
    EntityRecord record = entityRecordLoad(*ws, tagEntry(tagId));

    // A key without a name keeps the capture going and writes nothing.
    EXPECT_FALSE(storeEntityShortcut(*ws, tagEntry(tagId), record, {"", true, false, false}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM shortcuts"), "0");

    ASSERT_TRUE(storeEntityShortcut(*ws, tagEntry(tagId), record, {"f", true, false, true}));
    const Uuid first = entityRecordShortcutUuid(record);
    ASSERT_TRUE(first.isValid());
    db::ShortcutData stored;
    ASSERT_TRUE(workspace::shortcutGetByUuid(*ws, first, stored));
    EXPECT_EQ(stored.type, "tag");
    EXPECT_EQ(stored.shortcut, "f");
    EXPECT_TRUE(stored.mod_ctrl && stored.mod_alt && !stored.mod_shift);
    EXPECT_EQ(entityRecordShortcutUuid(entityRecordLoad(*ws, tagEntry(tagId))), first);

    // A second stroke overwrites the same row.
    ASSERT_TRUE(storeEntityShortcut(*ws, tagEntry(tagId), record, {"g", false, true, false}));
    EXPECT_EQ(entityRecordShortcutUuid(record), first);
    EXPECT_EQ(value("SELECT COUNT(*) FROM shortcuts"), "1");
    ASSERT_TRUE(workspace::shortcutGetByUuid(*ws, first, stored));
    EXPECT_EQ(stored.shortcut, "g");
    EXPECT_TRUE(!stored.mod_ctrl && !stored.mod_alt && stored.mod_shift);

    EXPECT_TRUE(removeEntityShortcut(*ws, record));
    EXPECT_EQ(value("SELECT COUNT(*) FROM shortcuts"), "0");
    EXPECT_FALSE(entityRecordShortcutUuid(entityRecordLoad(*ws, tagEntry(tagId))).isValid());
    EXPECT_FALSE(removeEntityShortcut(*ws, record));
}

TEST_F(EntityEditWorkspaceTest, AvatarIsStoredAsWebP) {
    db::PlayerData player;
    player.name = "Ada Lovelace";
    ASSERT_TRUE(workspace::playerSave(*ws, player));
    Image image = image::allocate(4, 4, Pixel::RGBA32);
    std::memset(image.pixels.data(), 180, image.pixels.size());
    const exporter3::EntityUuid entity(exporter3::EntityKind::Player, player.uuid);
    workspace::avatarSetImage(*ws, entity, std::move(image));
    auto data = workspace::avatarData(*ws, entity);
    ASSERT_TRUE(data.has_value());
    ASSERT_GE(data->size(), 12u);
    EXPECT_EQ(std::memcmp(data->data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(data->data() + 8, "WEBP", 4), 0);
}

TEST_F(EntityEditWorkspaceTest, ReportCopyGetsANewUuidAndTodaysDate) {
    db::ReportData report;
    report.name = "Season";
    report.data = R"({"matches_ids":[],"objects":[1],"type":"report","version":3})";
    report.creationDate = {2020, 1, 2};
    workspace::reportSave(*ws, report);

    const ReportID copyId = saveReportCopy(*ws, report, report.name + " Copy");
    auto copy = workspace::reportGet(*ws, copyId);
    ASSERT_TRUE(copy);
    EXPECT_NE(copyId, *report.id);
    EXPECT_TRUE(copy->uuid.isValid());
    EXPECT_NE(copy->uuid, report.uuid);
    EXPECT_EQ(copy->name, "Season Copy");
    EXPECT_EQ(copy->data, report.data);
    EXPECT_EQ(copy->creationDate, Date::today());
}

}  // namespace

namespace {

TEST_F(EntityEditWorkspaceTest, MatchTeamsAndTheAutomaticName) {
    db::TeamData lions, tigers;
    lions.name = "Lions";
    tigers.name = "Tigers";
    ASSERT_TRUE(workspace::teamSave(*ws, lions));
    ASSERT_TRUE(workspace::teamSave(*ws, tigers));
    db::MatchData match;
    match.place = "Arena";
    match.date = {2024, 5, 1};
    workspace::matchSave(*ws, match);

    EXPECT_FALSE(assignMatchTeam(*ws, match, MatchSide::host, TeamID{999}));
    EXPECT_FALSE(match.host_team_uuid.isValid());
    ASSERT_TRUE(assignMatchTeam(*ws, match, MatchSide::host, *lions.id));
    ASSERT_TRUE(assignMatchTeam(*ws, match, MatchSide::guest, *tigers.id));
    applyAutomaticMatchName(*ws, match);
    db::MatchData stored;
    ASSERT_TRUE(workspace::matchGet(*ws, *match.id, stored));
    EXPECT_EQ(stored.name, "Lions - Tigers Arena (2024-05-01)");
    EXPECT_EQ(stored.guest_team_uuid, tigers.uuid);

    // The same team on both sides is allowed; a cleared host leaves its empty text.
    ASSERT_TRUE(assignMatchTeam(*ws, match, MatchSide::guest, *lions.id));
    clearMatchTeam(*ws, match, MatchSide::host);
    applyAutomaticMatchName(*ws, match);
    ASSERT_TRUE(workspace::matchGet(*ws, *match.id, stored));
    EXPECT_EQ(stored.name, " - Lions Arena (2024-05-01)");
}

}  // namespace
