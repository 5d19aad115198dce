// The parts of the entity list that need no widgets: the stored sort orders, the name order and
// the "list3" drag payload.

#include <gtest/gtest.h>

#include "cards/entity_list/entity_list_payload.h"
#include "cards/entity_list/entity_list_private.h"
#include "cards/entity_list/entity_list_sort.h"
#include "support/log_capture.h"
#include "util/json/parse_object.h"
#include "util/str/string_util.h"

namespace {

using exporter3::EntityKind;

EntityId tagId(long row) { return EntityId(std::in_place_index<entity_id_index::Tag>, row); }

TEST(EntityListSortStorage, KindMemberAgainstDefault) {
    Settings settings;
    settings.lists_sort_mode2.modes[EntityKind::Tag] = SortMode::NameZA;
    settings.lists_sort_mode2.defaultMode = SortMode::DateNewestToOldest;

    LogCapture log;
    EXPECT_EQ(entity_list::storedSortMode(settings, EntityKind::Tag), Optional<SortMode>(SortMode::NameZA));
    EXPECT_NE(log.take().find("setting sort mode to name_z_a for type tag_id"), std::string::npos);
    // A kind without a member of its own keeps the date order: it never takes "default".
    EXPECT_FALSE(entity_list::storedSortMode(settings, EntityKind::Player));
    // A list without a kind takes "default".
    EXPECT_EQ(entity_list::storedSortMode(settings, Optional<EntityKind>{}),
              Optional<SortMode>(SortMode::DateNewestToOldest));
}

TEST(EntityListSortStorage, OneKindGetsItsMemberOtherwiseDefault) {
    Settings settings;
    entity_list::storeSortMode(settings, {EntityKind::Player}, SortMode::NameAZ);
    EXPECT_EQ(settings.lists_sort_mode2.modes.at(EntityKind::Player), SortMode::NameAZ);
    EXPECT_FALSE(settings.lists_sort_mode2.defaultMode);
    EXPECT_TRUE(settings.modified);

    // An empty list, and a list of several kinds, write "default".
    entity_list::storeSortMode(settings, {}, SortMode::NameZA);
    EXPECT_EQ(settings.lists_sort_mode2.defaultMode, Optional<SortMode>(SortMode::NameZA));
    entity_list::storeSortMode(settings, {EntityKind::Tag, EntityKind::TagGroup}, SortMode::DateNewestToOldest);
    EXPECT_EQ(settings.lists_sort_mode2.defaultMode, Optional<SortMode>(SortMode::DateNewestToOldest));
    EXPECT_EQ(settings.lists_sort_mode2.modes.size(), 1u);
}

struct OrderCase {
    SortMode mode;
    std::vector<long> expected;
};

// Names in provider order 1..7; three spellings of "alpha" (one led by blanks) and two of "clip".
TEST(EntityListSortOrder, NameAndDateOrdersAreStableAndCaseless) {
    const std::vector<std::string> names = {"beta",   "Alpha",   "  alpha ",         "ALPHA2",
                                            "Clip 9", "Clip 10", "\xC3\x89t\xC3\xA9"};
    std::vector<EntityId> provided;
    std::unordered_map<EntityId, std::string> trimmed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        provided.push_back(tagId(static_cast<long>(i + 1)));
        trimmed.emplace(provided.back(), std::string(str::trimView(names[i])));
    }
    const OrderCase cases[] = {
        {SortMode::DateOldestToNewest, {1, 2, 3, 4, 5, 6, 7}},
        {SortMode::DateNewestToOldest, {7, 6, 5, 4, 3, 2, 1}},
        // Alpha and alpha keep the provider's order; Clip 10 before Clip 9; E acute last.
        {SortMode::NameAZ, {2, 3, 4, 1, 6, 5, 7}},
        {SortMode::NameZA, {7, 5, 6, 1, 4, 2, 3}},
    };
    for (const OrderCase& c : cases) {
        std::vector<EntityId> ids = provided;
        entity_list::orderIds(ids, c.mode, trimmed);
        std::vector<long> rows;
        for (const EntityId& id : ids) rows.push_back(static_cast<long>(entityListRowId(id)));
        EXPECT_EQ(rows, c.expected) << sortModeName(c.mode);
    }
}

// Payloads as text: what a drop from anywhere may carry.
struct PayloadCase {
    const char* json;
    Optional<EntityId> expected;
};

TEST(EntityListPayload, ReadsOnlyEntityPayloads) {
    const PayloadCase cases[] = {
        {R"({"list3": {"type": "tag_id", "id": 12}})", tagId(12)},
        {R"({"list3": {"type": "tag_id", "id": 12.9}})", tagId(12)},
        {R"({"list3": {"type": "kit_id", "id": 4}})", EntityId(std::in_place_index<entity_id_index::Kit>, 4)},
        {R"({"list3": {"type": "tag_group_id", "id": 4}})",
         EntityId(std::in_place_index<entity_id_index::TagGroup>, 4)},
        {R"({"list2": {"type": "tag_id", "id": 12}})", {}},
        {R"({"list3": {"type": "media_id", "id": 12}})", {}},
        {R"({"list3": {"type": 8, "id": 12}})", {}},
        {R"({"list3": {"type": "tag_id", "id": "12"}})", {}},
        {R"({"list3": {"type": "tag_id"}})", {}},
        {R"({"list3": ["tag_id", 12]})", {}},
    };
    for (const PayloadCase& c : cases) {
        const std::unique_ptr<ojson::Object> payload = ojson::parseObject(c.json);
        ASSERT_TRUE(payload) << c.json;
        EXPECT_EQ(entity_list::readListPayload(*payload), c.expected) << c.json;
    }
}

TEST(EntityListPayload, WritesKindFieldAndRowId) {
    ojson::Object payload;
    entity_list::fillListPayload(payload, EntityId(std::in_place_index<entity_id_index::Team>, 3));
    EXPECT_EQ(payload.getObject("list3").getString("type").payload(), "team_id");
    EXPECT_EQ(payload.getObject("list3").getNumber("id").toInt64(), 3);
    EXPECT_EQ(entity_list::readListPayload(payload),
              Optional<EntityId>(EntityId(std::in_place_index<entity_id_index::Team>, 3)));
    EXPECT_EQ(entity_list::listDragType(), Uuid::fromName("list3"));
}

}  // namespace
