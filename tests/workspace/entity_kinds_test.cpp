#include <gtest/gtest.h>

#include "program/entity_kind.h"
#include "workspace/export3/dependency_list.h"
#include "entity_test_support.h"

namespace {

using exporter3::EntityKind;
using exporter3::EntityUuid;
using ws_test::filledUuid;

TEST(EntityKindTables, NamesIconsAndTheirFallbacks) {
    struct Row {
        EntityKind kind;
        const char* name;
        const char* icon;
    };
    const Row rows[] = {
        {EntityKind::CodingBoard, "coding_board", "icons/coding_board.webp"},
        {EntityKind::Kit, "kit", "icons/container.webp"},
        {EntityKind::Match, "match", "icons/matches.webp"},
        {EntityKind::Report, "report", "icons/statistics.webp"},
        {EntityKind::TagGroup, "tag_group", "icons/tag_group_symbolic.webp"},
        {EntityKind::Tag, "tag", "icons/tags.webp"},
        {EntityKind::Tagging, "tagging", "icons/tagging.webp"},
        {EntityKind::Shortcut, "shortcut", "icons/keyboard.webp"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(exporter3::kindName(row.kind), row.name);
        EXPECT_EQ(exporter3::kindIcon(row.kind), row.icon);
        EXPECT_EQ(exporter3::kindFromName(row.name), row.kind);
    }
    // Every kind's name reads back as that kind.
    for (u8 value = 0; value < exporter3::kEntityKindCount; ++value) {
        const auto kind = static_cast<EntityKind>(value);
        EXPECT_EQ(exporter3::kindFromName(exporter3::kindName(kind)), kind);
    }
    EXPECT_EQ(exporter3::kindName(EntityKind::Team), "team");
    EXPECT_EQ(exporter3::kindName(static_cast<EntityKind>(99)), "team");
    EXPECT_EQ(exporter3::kindIcon(static_cast<EntityKind>(99)), "icons/teams.webp");
    EXPECT_EQ(exporter3::kindIdField(static_cast<EntityKind>(99)), "");
    EXPECT_FALSE(exporter3::kindFromName("Tag"));
    EXPECT_FALSE(exporter3::kindFromName("tag_id"));
    EXPECT_FALSE(exporter3::kindFromName(""));
    EXPECT_EQ(exporter3::kindFromIdField("tag_group_id"), EntityKind::TagGroup);
}

TEST(DependencyListAddNew, ReturnsOnlyWhatThisCallAdded) {
    const EntityUuid a(EntityKind::Tag, filledUuid(1));
    const EntityUuid b(EntityKind::Player, filledUuid(2));
    const EntityUuid c(EntityKind::Label, filledUuid(3));
    const EntityUuid nil(EntityKind::Team, Uuid{});
    exporter3::DependencyList list;
    list.add(c);
    EXPECT_EQ(list.addNew({a, b, a, nil, c}), (std::vector<EntityUuid>{a, b}));
    EXPECT_EQ(list.entries(), (std::vector<EntityUuid>{c, a, b}));
    // The same bytes as a kit and as a tag group are two entities.
    const EntityUuid group(EntityKind::TagGroup, filledUuid(4));
    const EntityUuid kit(EntityKind::Kit, filledUuid(4));
    EXPECT_EQ(list.addNew({group, kit}), (std::vector<EntityUuid>{group, kit}));
    EXPECT_TRUE(list.addNew({}).empty());
}

}  // namespace
