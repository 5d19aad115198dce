#include <gtest/gtest.h>

#include "categories/tagging/event_placement.h"
#include "workspace/tags.h"

namespace {

using namespace categories::tagging;

db::TagData tagSpanning(float before, float after, bool continuous = false) {
    db::TagData tag;
    tag.time_before = before;
    tag.time_after = after;
    tag.cm = continuous;
    return tag;
}

TEST(TagEventPlacement, WindowAroundThePlayingTime) {
    const db::TagData shot = tagSpanning(2.0f, 3.0f);
    const db::TagData running = tagSpanning(2.0f, 3.0f, true);
    struct Case {
        const char* name;
        const db::TagData* tag;
        TimeRange window;
        TimeRange probe;
        bool lasting;
    };
    const Case cases[] = {
        {"timed tag", &shot, {8.0f, 13.0f}, {8.0f, 13.0f}, false},
        {"continuous tag", &running, {10.0f, 10.0f}, {10.0f, 10.01f}, true},
        {"no record", nullptr, {10.0f, 10.0f}, {10.0f, 10.01f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tagWindow(10.0f, c.tag), c.window);
        EXPECT_FLOAT_EQ(overlapProbe(10.0f, c.tag).end, c.probe.end);
        // A continuous instance stays highlighted until it stops.
        EXPECT_EQ(isContinuousTag(c.tag), c.lasting);
    }
}

TEST(TagEventPlacement, FixedRowAndExplicitRanges) {
    const TimeRange oneSecond{0.2f, 1.2f};
    struct Case {
        const char* name;
        TimeRange window;
        Optional<TimeRange> explicitRange;
        Optional<TimeRange> overlapping;
        TimeRange expected;
    };
    const Case cases[] = {
        {"free row", oneSecond, {}, {}, oneSecond},
        // A second one-second instance 0.2 s after the first starts where it ends, 1 s long.
        {"behind the previous one", oneSecond, {}, TimeRange{0.0f, 1.0f}, {1.0f, 2.0f}},
        {"long window keeps its end", {0.2f, 1.6f}, {}, TimeRange{0.0f, 0.5f}, {0.5f, 1.6f}},
        {"overlap ending before the window", oneSecond, {}, TimeRange{-1.0f, 0.1f}, oneSecond},
        {"explicit range wins", oneSecond, TimeRange{4.0f, 5.0f}, TimeRange{0.0f, 1.0f}, {4.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeRange placed = newEventRange(c.window, c.explicitRange, c.overlapping);
        EXPECT_FLOAT_EQ(placed.start, c.expected.start);
        EXPECT_FLOAT_EQ(placed.end, c.expected.end);
    }
}

TEST(TagEventPlacement, CutoffsWhenARunningTagStops) {
    db::TagData tag = tagSpanning(0.0f, 0.0f, true);
    tag.continuous_cutoff_begin = -1.0f;
    tag.continuous_cutoff_end = 2.0f;
    EXPECT_EQ(stoppedRange({10.0f, 15.0f}, &tag), (TimeRange{9.0f, 17.0f}));
    EXPECT_EQ(stoppedRange({10.0f, 15.0f}, nullptr), (TimeRange{10.0f, 15.0f}));
}

TEST(TagEventPlacement, InstanceCarriesActivationLabels) {
    db::TagData tag = tagSpanning(1.0f, 1.0f);
    const Uuid label = Uuid::random();
    tag.activation_labels = {label, label};
    const Uuid tagUuid = Uuid::random();
    const tagging_data::TagEntity instance = makeEvent(tagUuid, {1.0f, 2.0f}, &tag);
    EXPECT_EQ(instance.tag, tagUuid);
    ASSERT_EQ(instance.labels.size(), 1u);
    EXPECT_EQ(instance.labels[0].uuid, label);
    EXPECT_TRUE(makeEvent(tagUuid, {1.0f, 2.0f}, nullptr).labels.empty());
}

TEST(TagEventPlacement, BarCaption) {
    const EventCaptions captions{"[Ann][Bo]", " - far post", " -Home- "};
    EXPECT_EQ(eventBarCaption("Shot", captions, {}), "Shot[Ann][Bo] - far post -Home- ");
    EXPECT_EQ(eventBarCaption("Shot", captions, std::string("late")), "Shot[Ann][Bo] - far post -Home-  - late");
    EXPECT_EQ(eventBarCaption("Shot", {}, {}), "Shot") << "no captions, no comment: the tag name alone";
}

}  // namespace
