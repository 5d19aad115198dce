#include <gtest/gtest.h>

#include "workspace/entity_cleanup.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;

class EntityCleanupTest : public ws_test::EntityFixture {};

TEST_F(EntityCleanupTest, SharedShortcutUuidGoesWithOneSignal) {
    const Uuid shared = filledUuid(3);
    exec(fmt::format("INSERT INTO shortcuts (uuid, type, shortcut) VALUES ({0}, 'tag', 'A'), ({0}, 'tag', 'B'),"
                     " ({1}, 'label', 'C')",
                     blobLiteral(shared), blobLiteral(filledUuid(4))));
    exec(fmt::format("INSERT INTO tags (uuid, name, shortcut_uuid) VALUES ({}, 'Goal', {})", blobLiteral(filledUuid(9)),
                     blobLiteral(shared)));
    ws_test::ChangeRecorder<ShortcutID> changes(ws->shortcutsChanged);
    std::string rowsSeenByListener;
    changes.onEmit = [&](const ShortcutID&, const EntityChange&) {
        rowsSeenByListener = value("SELECT COUNT(*) FROM shortcuts");
    };

    EXPECT_TRUE(workspace::shortcutRemove(*ws, shared));
    ASSERT_EQ(changes.seen.size(), 1u);
    EXPECT_EQ(changes.seen[0].second, EntityChange::removed);
    EXPECT_EQ(rowsSeenByListener, "3");
    EXPECT_EQ(value("SELECT group_concat(shortcut) FROM shortcuts"), "C");
    // The owner keeps the uuid, which now names no row.
    EXPECT_EQ(value("SELECT length(shortcut_uuid) FROM tags"), "16");

    EXPECT_FALSE(workspace::shortcutRemove(*ws, shared));
    EXPECT_FALSE(workspace::shortcutRemove(*ws, Uuid{}));
    EXPECT_EQ(changes.seen.size(), 1u);
    EXPECT_EQ(workspace::shortcutIdFromUuid(*ws, shared).error(), db::LookupError::NotFound);
}

TEST_F(EntityCleanupTest, GroupMembersGoByTypeAndUuid) {
    const Uuid uuid = filledUuid(5);
    exec(fmt::format("INSERT INTO tag_groups_entries (tag_group_id, entry_type, entry_uuid) VALUES (1, 'label', {0}),"
                     " (2, 'label', {0}), (2, 'tag', {0}), (2, 'label', {1})",
                     blobLiteral(uuid), blobLiteral(filledUuid(6))));
    EXPECT_FALSE(workspace::tagGroupEntriesRemove(*ws, TagGroupEntryType::label, Uuid{}));
    EXPECT_TRUE(workspace::tagGroupEntriesRemove(*ws, TagGroupEntryType::label, uuid));
    EXPECT_EQ(value("SELECT group_concat(entry_type || hex(substr(entry_uuid, 1, 1))) FROM tag_groups_entries"),
              "tag05,label06");
    EXPECT_FALSE(workspace::tagGroupEntriesRemove(*ws, TagGroupEntryType::label, uuid));

    EXPECT_EQ(tagGroupEntryTypeName(TagGroupEntryType::team), "team");
    EXPECT_EQ(tagGroupEntryTypeName(static_cast<TagGroupEntryType>(4)), "");
    EXPECT_EQ(tagGroupEntryTypeFromName("player"), std::optional(TagGroupEntryType::player));
    EXPECT_FALSE(tagGroupEntryTypeFromName("Player").has_value());
}

TEST_F(EntityCleanupTest, AvatarsGoFromTheirOwnTableOnly) {
    const Uuid uuid = filledUuid(7);
    exec(fmt::format("INSERT INTO teams_avatars2 (team_uuid, image_data) VALUES ({}, x'00')", blobLiteral(uuid)));
    EXPECT_FALSE(workspace::playerAvatarRemove(*ws, uuid));
    EXPECT_TRUE(workspace::teamAvatarRemove(*ws, uuid));
    EXPECT_FALSE(workspace::teamAvatarRemove(*ws, uuid));
    EXPECT_EQ(value("SELECT COUNT(*) FROM teams_avatars2"), "0");
}

}  // namespace
