#include <gtest/gtest.h>

#include "workspace/export3/entity_data.h"
#include "entity_test_support.h"

namespace {

using exporter3::EntityKind;
using exporter3::EntityUuid;
using ws_test::filledUuid;

TEST(EntityDataUnion, KindsUuidsAndDependenciesOfEachAlternative) {
    db::TeamData team;
    team.uuid = filledUuid(1);
    team.shortcut_uuid = filledUuid(2);
    db::TagGroupData kit;
    kit.uuid = filledUuid(3);
    kit.variant = TagGroupVariant::kit;
    db::TaggingData tagging;
    tagging.uuid = filledUuid(4);

    const exporter3::EntityData entities[] = {team, kit, db::MatchData{}, tagging, db::ShortcutData{}};
    struct Expected {
        std::size_t index;
        EntityKind kind;
        std::string_view name;
    };
    const Expected expected[] = {
        {6, EntityKind::Team, "team"},
        {5, EntityKind::TagGroup, "tag_group"},
        {2, EntityKind::Match, "match"},
        {8, EntityKind::Tagging, "tagging"},
        {7, EntityKind::Shortcut, "shortcut"},
    };
    for (std::size_t i = 0; i < std::size(entities); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entities[i].index(), expected[i].index);
        EXPECT_EQ(entities[i].kind(), expected[i].kind);
        EXPECT_EQ(exporter3::EntityData::kindName(entities[i].index()), expected[i].name);
    }
    EXPECT_EQ(exporter3::EntityData::kindName(0), "coding_board");
    EXPECT_EQ(exporter3::EntityData::kindName(9), "");

    // The team lists itself, then its shortcut.
    EXPECT_EQ(entities[0].entityUuid(), EntityUuid(EntityKind::Team, team.uuid));
    EXPECT_EQ(entities[0].dependencies().entries(),
              (std::vector<EntityUuid>{EntityUuid(EntityKind::Team, team.uuid),
                                       EntityUuid(EntityKind::Shortcut, team.shortcut_uuid)}));
    // A kit is a tag group to the union, a kit to its own dependencies.
    EXPECT_EQ(entities[1].entityUuid(), EntityUuid(EntityKind::TagGroup, kit.uuid));
    ASSERT_FALSE(entities[1].dependencies().empty());
    EXPECT_EQ(entities[1].dependencies().entries().front(), EntityUuid(EntityKind::Kit, kit.uuid));
    // A match has no uuid and no dependencies.
    EXPECT_FALSE(entities[2].uuid());
    EXPECT_FALSE(entities[2].entityUuid());
    EXPECT_TRUE(entities[2].dependencies().empty());
    EXPECT_EQ(entities[3].entityUuid(), EntityUuid(EntityKind::Tagging, tagging.uuid));
    // A shortcut not yet stored has no uuid to be named by.
    EXPECT_FALSE(entities[4].entityUuid());

    // A value: the copy holds its own record.
    exporter3::EntityData copy = entities[0];
    std::get<db::TeamData>(copy.records()).name = "Changed";
    EXPECT_EQ(std::get<db::TeamData>(entities[0].records()).name, "");
}

}  // namespace
