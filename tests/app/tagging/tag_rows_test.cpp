// The tag rows and events-by-tag views of a tagging: the tag order completed and cleaned of
// repeats, rows only for tags the workspace knows, events sorted by start, and both views built
// again once the document changed.

#include <gtest/gtest.h>

#include <map>

#include "categories/tagging/tag_rows.h"

namespace {

using categories::tagging::TagRowsCache;

struct TagRowsFixture : ::testing::Test {
    db::TaggingData document;
    std::map<Uuid, i64> known;
    TagRowsCache rows{document, [this](const Uuid& tag) -> Optional<TagID> {
                          auto it = known.find(tag);
                          if (it == known.end()) return {};
                          return TagID{it->second};
                      }};
    Uuid a = Uuid::random(), b = Uuid::random(), c = Uuid::random(), gone = Uuid::random();

    TagRowsFixture() { known = {{a, 1}, {b, 2}, {c, 3}}; }
    tagging_data::EntityHandle add(const Uuid& tag, float start) {
        tagging_data::TagEntity event;
        event.tag = tag;
        event.timeStart = start;
        event.timeEnd = start + 1.0f;
        return document.addEntity(event);
    }
};

TEST_F(TagRowsFixture, OrderIsCompletedAndRowsSkipUnknownTags) {
    EXPECT_TRUE(rows.tagRows().empty());
    EXPECT_FALSE(rows.tagOfRow(0).has_value());

    document.tagOrder = {a, gone, b, a};
    add(c, 1.0f);
    add(b, 2.0f);
    add(a, 3.0f);
    EXPECT_EQ(rows.tagRows(), (std::vector<TagID>{TagID{1}, TagID{2}, TagID{3}}));
    EXPECT_EQ(document.tagOrder, (std::vector<Uuid>{a, gone, b, c})) << "repeats gone, the deleted tag keeps its place";
    EXPECT_EQ(rows.rowOfTag(TagID{3}), Optional<u32>(2u));
    EXPECT_FALSE(rows.rowOfTag(TagID{9}).has_value());
    EXPECT_EQ(rows.tagOfRow(1), Optional<TagID>(TagID{2}));
    EXPECT_FALSE(rows.tagOfRow(3).has_value());
}

TEST_F(TagRowsFixture, EventsByStartAndRebuiltAfterChanges) {
    const tagging_data::EntityHandle late = add(a, 12.0f);
    const tagging_data::EntityHandle early = add(a, 3.5f);
    const tagging_data::EntityHandle tie = add(a, 3.5f);
    const std::vector<tagging_data::EntityRef>* events = rows.eventsOfTag(a);
    ASSERT_NE(events, nullptr);
    std::vector<tagging_data::EntityHandle> order;
    for (const tagging_data::EntityRef& ref : *events) order.push_back(ref.handle);
    EXPECT_EQ(order, (std::vector<tagging_data::EntityHandle>{early, tie, late})) << "equal starts keep slot order";
    EXPECT_EQ(rows.eventsOfTag(b), nullptr);

    // A new event moves the generation counter: the next question sees it.
    add(b, 1.0f);
    ASSERT_NE(rows.eventsOfTag(b), nullptr);
    EXPECT_EQ(rows.tagRows().size(), 2u);

    // A removal marks the document changed: the rows follow.
    const tagging_data::EntityHandle bEvent = rows.eventsOfTag(b)->front().handle;
    document.removeEntities(std::span(&bEvent, 1));
    document.markChanged();
    document.tagOrder = {a};
    EXPECT_EQ(rows.eventsOfTag(b), nullptr);
    EXPECT_EQ(rows.tagRows(), (std::vector<TagID>{TagID{1}}));
}

}  // namespace
