#include <gtest/gtest.h>

#include "workspace/coding_boards.h"
#include "workspace/comments.h"
#include "workspace/entity_uuid_lists.h"
#include "workspace/export3/uuid_from_id.h"
#include "workspace/export3/workspace_uuid_resolvers.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "entity_test_support.h"

namespace {

using exporter3::EntityKind;
using exporter3::EntityUuid;

class EntityUuidLookupTest : public ws_test::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        player.name = "Ada";
        workspace::playerSave(*ws, player);
        secondPlayer.name = "Bo";
        workspace::playerSave(*ws, secondPlayer);
        team.name = "Reds";
        workspace::teamSave(*ws, team);
        label.name = "Smile";
        workspace::labelSave(*ws, label);
        tag.name = "Shot";
        workspace::tagSave(*ws, tag);
        kit.name = "Home kit";
        kit.variant = TagGroupVariant::kit;
        workspace::tagGroupSave(*ws, kit);
        board.name = "Board";
        workspace::codingBoardSave(*ws, board);
        comment.text = "Late";
        workspace::commentSave(*ws, comment);
    }

    db::PlayerData player;
    db::PlayerData secondPlayer;
    db::TeamData team;
    db::LabelData label;
    db::TagData tag;
    db::TagGroupData kit;
    db::CodingBoardData board;
    db::CommentData comment;
};

// Each kind is looked up in its own table; a kit comes back as a tag group; kinds that never
// travel by id, and ids without a row, give none.
TEST_F(EntityUuidLookupTest, UuidFromIdTagsTheRowUuidWithItsKind) {
    const Shared<db::TaggingData> tagging = workspace::taggingCreateEmpty(*ws);
    ASSERT_TRUE(tagging && tagging->id);
    struct Case {
        EntityId id;
        Optional<EntityUuid> expected;
    };
    const Case cases[] = {
        {EntityId(std::in_place_index<entity_id_index::Player>, *player.id), EntityUuid(EntityKind::Player, player.uuid)},
        {EntityId(std::in_place_index<entity_id_index::Team>, *team.id), EntityUuid(EntityKind::Team, team.uuid)},
        {EntityId(std::in_place_index<entity_id_index::Label>, *label.id), EntityUuid(EntityKind::Label, label.uuid)},
        {EntityId(std::in_place_index<entity_id_index::Tag>, *tag.id), EntityUuid(EntityKind::Tag, tag.uuid)},
        {EntityId(std::in_place_index<entity_id_index::Kit>, *kit.id), EntityUuid(EntityKind::TagGroup, kit.uuid)},
        {EntityId(std::in_place_index<entity_id_index::TagGroup>, *kit.id), EntityUuid(EntityKind::TagGroup, kit.uuid)},
        {EntityId(std::in_place_index<entity_id_index::CodingBoard>, *board.id),
         EntityUuid(EntityKind::CodingBoard, board.uuid)},
        {EntityId(std::in_place_index<entity_id_index::Comment>, *comment.id), EntityUuid(EntityKind::Comment, comment.uuid)},
        {EntityId(std::in_place_index<entity_id_index::Tagging>, *tagging->id), EntityUuid(EntityKind::Tagging, tagging->uuid)},
        {EntityId(std::in_place_index<entity_id_index::Player>, PlayerID{999}), std::nullopt},
        {EntityId(std::in_place_index<entity_id_index::Match>, MatchID{1}), std::nullopt},
        {EntityId(std::in_place_index<entity_id_index::Report>, ReportID{1}), std::nullopt},
        {EntityId(std::in_place_index<entity_id_index::Shortcut>, ShortcutID{1}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.index());
        EXPECT_EQ(exporter3::uuidFromId(*ws, c.id), c.expected);
        EXPECT_EQ(exporter3::WorkspaceUuidResolver(*ws).resolve(c.id), c.expected);
    }
}

// Only mapped label, player, tag and team ids resolve, and then as the row they map to.
TEST_F(EntityUuidLookupTest, RemappedResolverUsesOnlyTheMaps) {
    const exporter3::IdMap tags{{70, tag.id->value}};
    const exporter3::IdMap players{{1, secondPlayer.id->value}};
    const exporter3::IdMap labels;
    const exporter3::IdMap teams{{3, team.id->value}};
    const exporter3::RemappedUuidResolver resolver(*ws, tags, players, labels, teams);
    auto resolve = [&](EntityId id) { return resolver.resolve(id); };
    EXPECT_EQ(resolve(EntityId(std::in_place_index<entity_id_index::Tag>, TagID{70})),
              EntityUuid(EntityKind::Tag, tag.uuid));
    EXPECT_EQ(resolve(EntityId(std::in_place_index<entity_id_index::Player>, PlayerID{1})),
              EntityUuid(EntityKind::Player, secondPlayer.uuid));
    EXPECT_EQ(resolve(EntityId(std::in_place_index<entity_id_index::Team>, TeamID{3})),
              EntityUuid(EntityKind::Team, team.uuid));
    // Player 2 exists in the workspace but has no entry; the label map is empty.
    EXPECT_FALSE(resolve(EntityId(std::in_place_index<entity_id_index::Player>, *secondPlayer.id)));
    EXPECT_FALSE(resolve(EntityId(std::in_place_index<entity_id_index::Label>, *label.id)));
    EXPECT_FALSE(resolve(EntityId(std::in_place_index<entity_id_index::Kit>, *kit.id)));
    // A mapping onto a row that is gone gives none.
    const exporter3::IdMap stale{{5, 12345}};
    EXPECT_FALSE(exporter3::RemappedUuidResolver(*ws, tags, stale, labels, teams)
                     .resolve(EntityId(std::in_place_index<entity_id_index::Player>, PlayerID{5})));
}

TEST_F(EntityUuidLookupTest, UuidListsKeepLengthAndOrder) {
    EXPECT_EQ(workspace::playerUuidsFromIds(*ws, {*player.id, PlayerID{999}, *secondPlayer.id}),
              (std::vector<Uuid>{player.uuid, Uuid{}, secondPlayer.uuid}));
    EXPECT_EQ(workspace::teamUuidsFromIds(*ws, {TeamID{999}, *team.id}), (std::vector<Uuid>{Uuid{}, team.uuid}));
    EXPECT_EQ(workspace::labelUuidsFromIds(*ws, {*label.id, *label.id}), (std::vector<Uuid>{label.uuid, label.uuid}));
    EXPECT_EQ(workspace::tagUuidsFromIds(*ws, {*tag.id}), std::vector<Uuid>{tag.uuid});
    EXPECT_TRUE(workspace::tagUuidsFromIds(*ws, {}).empty());
}

}  // namespace
