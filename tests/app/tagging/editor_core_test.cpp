#include <gtest/gtest.h>

#include <map>

#include "categories/tagging/editor_core.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using namespace categories::tagging;
using tagging_data::EntityHandle;

// An editor core over an empty tagging with two tags: "Shot" (2 s before, 3 s after) and a
// continuous "Possession" with cut-offs -1 and +2.
struct EditorCoreFixture : ::testing::Test {
    u64 now = 1000;
    std::map<i64, db::TagData> tags;
    int saves = 0;
    TaggingEditorCore core{std::make_shared<db::TaggingData>(), hooks()};

    EditorCoreFixture() {
        tags[1] = tag(1, 2.0f, 3.0f, false);
        tags[2] = tag(2, 0.0f, 0.0f, true);
        tags[2].continuous_cutoff_begin = -1.0f;
        tags[2].continuous_cutoff_end = 2.0f;
    }
    static db::TagData tag(i64 id, float before, float after, bool continuous) {
        db::TagData record;
        record.id = TagID{id};
        record.uuid = Uuid::random();
        record.time_before = before;
        record.time_after = after;
        record.cm = continuous;
        return record;
    }
    TaggingEditorCore::Hooks hooks() {
        return {.clock = [this] { return now; },
                .save = [this](db::TaggingData&) { ++saves; },
                .uuidOfTag = [this](TagID id) { return tags.contains(id.value) ? tags[id.value].uuid : Uuid{}; },
                .rowOverlap = {}};
    }
    InstanceRequest request(i64 id) { return {.tagId = TagID{id}, .tag = tags[id], .range = {}}; }
    TimeRange rangeOf(EntityHandle handle) {
        const tagging_data::TagEntity* entity = core.tagging().entities.find(handle);
        return entity ? TimeRange{entity->timeStart, entity->timeEnd} : TimeRange{-1.0f, -1.0f};
    }
};

TEST_F(EditorCoreFixture, CreatesAroundThePlayingTime) {
    core.setCurrentTime(10.0f);
    const CreatedInstance shot = core.createInstance(request(1));
    EXPECT_EQ(rangeOf(shot.handle), (TimeRange{8.0f, 13.0f}));
    EXPECT_FALSE(shot.lastingHighlight);
    EXPECT_EQ(core.tagging().entities.find(shot.handle)->tag, tags[1].uuid);

    const CreatedInstance running = core.createInstance(request(2));
    EXPECT_EQ(rangeOf(running.handle), (TimeRange{10.0f, 10.0f}));
    EXPECT_TRUE(running.lastingHighlight);
    EXPECT_EQ(core.recentInstances().size(), 2u);
    // Creating is a change: one undo takes both back (they were within the throttle).
    EXPECT_TRUE(core.undo());
    EXPECT_EQ(core.tagging().entities.liveCount(), 0u);
}

TEST_F(EditorCoreFixture, FixedRowsPushBehindThePreviousInstance) {
    tags[1].time_before = 0.0f;
    tags[1].time_after = 1.0f;
    core.setFixedRows(true);
    core.setCurrentTime(5.0f);
    const EntityHandle first = core.createInstance(request(1)).handle;
    core.setCurrentTime(5.2f);
    const EntityHandle second = core.createInstance(request(1)).handle;
    EXPECT_EQ(rangeOf(first), (TimeRange{5.0f, 6.0f}));
    EXPECT_FLOAT_EQ(rangeOf(second).start, 6.0f);
    EXPECT_FLOAT_EQ(rangeOf(second).end, 7.0f);
    // A third press at the same time lines up behind both, not on top of the second.
    const EntityHandle third = core.createInstance(request(1)).handle;
    EXPECT_EQ(rangeOf(third), (TimeRange{7.0f, 8.0f}));

    InstanceRequest explicitRange = request(1);
    explicitRange.range = TimeRange{5.5f, 5.7f};
    EXPECT_EQ(rangeOf(core.createInstance(explicitRange).handle), (TimeRange{5.5f, 5.7f}));
}

TEST_F(EditorCoreFixture, UndoForgetsTheRecentInstances) {
    core.setCurrentTime(10.0f);
    core.createInstance(request(1));
    now += 1000;
    core.createInstance(request(2));
    ASSERT_EQ(core.recentInstances().size(), 2u);
    ASSERT_TRUE(core.undo());
    EXPECT_TRUE(core.recentInstances().empty()) << "their handles may name other events now";
    EXPECT_EQ(core.tagging().entities.liveCount(), 1u);
}

TEST_F(EditorCoreFixture, AutoSaveOnTheTickAfterAChange) {
    now = 5 * 60 * 1000;
    EXPECT_FALSE(core.tick());
    core.setCurrentTime(3.0f);
    core.createInstance(request(1));
    EXPECT_TRUE(core.tick());
    EXPECT_EQ(saves, 1);
}

}  // namespace
