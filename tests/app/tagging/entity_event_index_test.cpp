// The index between timeline bars and tag instances: keys from 1 on that are never handed out
// again (also after a clear), one bar per instance however often it is placed, the invalid handle
// for an unknown key, and removal that takes the bar off the timeline and marks the document.

#include <gtest/gtest.h>

#include "cards/timeline/timeline_test_support.h"
#include "gui/menus/menu_test_support.h"
#include "categories/tagging/entity_event_index.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using categories::tagging::EntityEventIndex;
using categories::tagging::InvalidEntityHandle;

class EntityEventIndexTest : public gui_test::MenuFixture {};

TEST_F(EntityEventIndexTest, KeysAreNeverReusedAndOneInstanceHasOneBar) {
    timeline_test::FakeHost host(*root);
    Timeline timeline(host, TimelineOptions{}, [] { return i64{0}; });
    db::TaggingData document;
    tagging_data::TagEntity event;
    event.timeEnd = 1.0f;
    const tagging_data::EntityHandle first = document.addEntity(event);
    const tagging_data::EntityHandle second = document.addEntity(event);
    EntityEventIndex index(timeline, document);

    TimelineEntity* bar = index.entityFor(first);
    EXPECT_EQ(bar->owner(), 1u);
    EXPECT_EQ(index.entityFor(first), bar) << "placed again: the same bar, no new key";
    EXPECT_EQ(index.entityFor(second)->owner(), 2u);
    EXPECT_EQ(index.handleOf(2), second);
    EXPECT_EQ(index.handleOf(77), InvalidEntityHandle);

    index.clear();
    EXPECT_EQ(index.entityOf(first), nullptr);
    timeline.clear();
    EXPECT_EQ(index.entityFor(first)->owner(), 3u) << "a key seen before the clear names nothing new";

    const u64 changes = document.changeCounter;
    index.remove(first);
    EXPECT_EQ(index.entityOf(first), nullptr);
    EXPECT_EQ(timeline.entityByOwner(3), nullptr);
    EXPECT_EQ(document.changeCounter, changes + 1);
    index.remove(first);
    EXPECT_EQ(document.changeCounter, changes + 1) << "an unknown handle changes nothing";
}

}  // namespace
