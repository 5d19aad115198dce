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

// New events stay inside the media: from 0 at the earliest and, for a 4 s file, to its end; a
// growing recording keeps an open end. A tag of 5 s before and 10 s after pressed at 1.52 s
// would otherwise store -3.48 .. 11.52.
TEST_F(EditorCoreFixture, NewEventsStayInsideTheirMedia) {
    tags[3] = tag(3, 5.0f, 10.0f, false);
    struct Case {
        const char* label;
        Optional<float> mediaEnd;
        float t;
        Optional<TimeRange> explicitRange;
        TimeRange stored;
    };
    const Case cases[] = {
        {"near the start of a 4 s file", 4.0f, 1.52f, {}, {0.0f, 4.0f}},
        {"near its end", 4.0f, 3.9f, {}, {0.0f, 4.0f}},
        {"at its very end", 4.0f, 4.0f, {}, {0.0f, 4.0f}},
        {"an explicit range past both ends", 4.0f, 2.0f, TimeRange{-1.0f, 6.0f}, {0.0f, 4.0f}},
        {"a growing recording", {}, 1.52f, {}, {0.0f, 11.52f}},
    };
    for (const Case& c : cases) {
        core.setMediaEnd(c.mediaEnd);
        core.setCurrentTime(c.t);
        InstanceRequest wide = request(3);
        wide.range = c.explicitRange;
        const TimeRange stored = rangeOf(core.createInstance(wide).handle);
        EXPECT_FLOAT_EQ(stored.start, c.stored.start) << c.label;
        EXPECT_FLOAT_EQ(stored.end, c.stored.end) << c.label;
    }
    // A tag of 2 s before and 3 s after well inside the file is left as it is.
    core.setMediaEnd(30.0f);
    core.setCurrentTime(10.0f);
    EXPECT_EQ(rangeOf(core.createInstance(request(1)).handle), (TimeRange{8.0f, 13.0f}));
    // A running event made at the end has no length, and its stop cannot carry it past the end.
    EXPECT_EQ(limitToMedia(stoppedRange({29.5f, 30.0f}, &tags[2]), 30.0f), (TimeRange{28.5f, 30.0f}));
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
