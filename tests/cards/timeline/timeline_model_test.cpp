// The timeline's model, editing, registry and overlap resolution, as tables of cases.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "timeline_test_support.h"

namespace {

using timeline_test::keyOf;

TimelineOptions optionsWith(float minLength, bool avoidOverlap = true) {
    TimelineOptions options;
    options.minLength = minLength;
    options.avoidOverlap = avoidOverlap;
    return options;
}

class TimelineModel : public timeline_test::TimelinePanelFixture {
protected:
    void SetUp() override {
        TimelinePanelFixture::SetUp();
        makeTimeline(optionsWith(0.1f));
    }
    void makeTimeline(TimelineOptions options) {
        timeline = std::make_unique<Timeline>(*host, options, clock());
        timeline->onEntityRangeChanged.connect(rangeConnection,
                                               [this](TimelineEntity* e) { rangeSignals.push_back(e); });
        timeline->onEntityRowChanged.connect(rowConnection, [this](TimelineEntity* e) { rowSignals.push_back(e); });
    }
    // A bar on the row with the range, registered under keyOf(n).
    TimelineEntity* bar(std::size_t n, i32 row, float start, float end) {
        TimelineEntity* e = timeline->getOrCreateEntity(keyOf(n));
        timeline->setEntityRow(e, row, false);
        timeline->setEntityRange({e, start, end, false, false});
        return e;
    }
    u32 rowOf(const TimelineEntity* e) const { return timeline->trackIndex(e->track); }

    uniqptr<Timeline> timeline;
    SignalConnection<TimelineEntity*> rangeConnection;
    SignalConnection<TimelineEntity*> rowConnection;
    std::vector<TimelineEntity*> rangeSignals;
    std::vector<TimelineEntity*> rowSignals;
};

// Range requests: the minimum length, clamping to the limits, NaN as a change, and the view's
// cursor following a single moved edge.
TEST_F(TimelineModel, RangeRequests) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float minStart, maxEnd;  // NaN: no limit
        float start, end;
        bool clamp, followEdge;
        float wantStart, wantEnd;
        bool signal;
        i32 seekFrame;  // -1: the view does not seek
    };
    const Case cases[] = {
        {"minimum length", nan, nan, 5, 5, true, false, 5, 5.1f, true, -1},
        {"start raised to its limit shortens the bar", 4, nan, 3, 8, true, false, 4, 8, true, -1},
        {"end cut to its limit", nan, 6, 1, 7, true, false, 1, 6, true, -1},
        {"limits ignored without clamping", 4, 6, 3, 8, false, false, 3, 8, true, -1},
        {"unchanged range emits nothing", nan, nan, 2, 3, true, true, 2, 3, false, -1},
        {"NaN start counts as a change", nan, nan, nan, 3, true, false, nan, 3, true, -1},
        {"only the start moved: cursor at the start", nan, nan, 2.5f, 3, true, true, 2.5f, 3, true, 75},
        {"only the end moved: cursor at the end", nan, nan, 2, 4, true, true, 2, 4, true, 120},
        {"a start before 0 seeks frame 0", nan, nan, -1, 3, true, true, -1, 3, true, 0},
        {"both edges moved: no seek", nan, nan, 1, 4, true, true, 1, 4, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimelineEntity* e = bar(0, 0, 2, 3);
        if (!std::isnan(c.minStart) || !std::isnan(c.maxEnd)) {
            e->minStartLimit = std::isnan(c.minStart) ? std::optional<float>() : c.minStart;
            e->maxEndLimit = std::isnan(c.maxEnd) ? std::optional<float>() : c.maxEnd;
        }
        view->seekFrame(7, false);
        rangeSignals.clear();
        timeline->setEntityRange({e, c.start, c.end, c.clamp, true, view.get(), c.followEdge});
        if (std::isnan(c.wantStart)) {
            EXPECT_TRUE(std::isnan(e->start));
        } else {
            EXPECT_FLOAT_EQ(e->start, c.wantStart);
        }
        EXPECT_FLOAT_EQ(e->end, c.wantEnd);
        EXPECT_EQ(rangeSignals.size(), c.signal ? 1u : 0u);
        EXPECT_EQ(view->currentFrame(), c.seekFrame < 0 ? 7u : static_cast<u32>(c.seekFrame));
        timeline->clear();
    }
}

// Both ranges shrink by 0.01 s at each end before they are compared.
TEST_F(TimelineModel, OverlapRuleBoundaries) {
    struct Case {
        float aStart, aEnd, bStart, bEnd;
        bool overlap;
    };
    const Case cases[] = {
        {0, 1, 1, 2, false},      // touching
        {0, 1.01f, 1, 2, false},  // 0.01 s
        {0, 1.03f, 1, 2, true},   // beyond 0.02 s
        {1, 2, 0, 1.03f, true},   // either order
        {0, 3, 1, 2, true},       // containment
        {0, 1, 2, 3, false},      // apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aStart << ".." << c.aEnd << " / " << c.bStart << ".." << c.bEnd);
        EXPECT_EQ(timelineRangesOverlap(c.aStart, c.aEnd, c.bStart, c.bEnd), c.overlap);
        TimelineEntity* a = bar(0, 0, c.aStart, c.aEnd);
        bar(1, 0, c.bStart, c.bEnd);
        EXPECT_EQ(timeline->overlapsInTrack(a), c.overlap);
        EXPECT_EQ(timeline->findOverlapInTrack(a->track, 10, 11), nullptr);
        timeline->clear();
    }
}

// resolveOverlap passes locked rows and appends a row when every row overlaps.
TEST_F(TimelineModel, ResolveOverlapPassesLockedRowsAndAppends) {
    TimelineEntity* a = bar(0, 0, 0, 2);
    TimelineEntity* e = bar(1, 0, 1, 3);
    timeline->ensureTrackCount(2);
    timeline->setTrackLocked(timeline->trackAt(1), true);
    EXPECT_TRUE(timeline->resolveOverlap(e, false));
    EXPECT_EQ(rowOf(e), 2u);
    EXPECT_EQ(rowSignals, std::vector<TimelineEntity*>{e});

    // Rows 0, 1 and 2 now hold bars over 1..3; a third one lands on the empty row 3.
    TimelineEntity* f = bar(2, 0, 1, 3);
    timeline->setTrackLocked(timeline->trackAt(1), false);
    TimelineEntity* blocker = bar(3, 1, 0, 5);
    (void)blocker;
    rowSignals.clear();
    EXPECT_TRUE(timeline->resolveOverlap(f, false));
    EXPECT_EQ(rowOf(f), 3u);
    EXPECT_EQ(timeline->trackCount(), 4u);

    // A bar that fits its row stays, unless compacting moves it up.
    EXPECT_FALSE(timeline->resolveOverlap(a, false));
    TimelineEntity* g = bar(4, 3, 10, 11);
    EXPECT_TRUE(timeline->resolveOverlap(g, true));
    EXPECT_EQ(rowOf(g), 0u);

    makeTimeline(optionsWith(0.1f, false));
    TimelineEntity* x = bar(0, 0, 0, 2);
    bar(1, 0, 1, 3);
    EXPECT_FALSE(timeline->resolveOverlap(x, true));
    EXPECT_EQ(rowOf(x), 0u);
}

TEST_F(TimelineModel, OverlapRegions) {
    TimelineEntity* a = bar(0, 0, 0, 2);
    TimelineEntity* b = bar(1, 0, 1, 3);
    TimelineEntity* c = bar(2, 0, 5, 6);
    bar(3, 0, 5.5f, 7);
    TimelineEntity* lone = bar(4, 1, 0, 1);
    struct Case {
        std::vector<TimelineEntity*> given;
        std::vector<TimelineOverlapRegion> regions;
    };
    const Case cases[] = {
        {{a, b}, {{0, 0, 2}, {0, 1, 3}}},  // given bars overlapping each other are both listed
        {{c}, {{0, 5.5f, 7}}},             // the other bar is listed, not the given one
        {{a, c}, {{0, 1, 3}, {0, 5.5f, 7}}},
        {{lone}, {}},
    };
    for (const Case& k : cases) EXPECT_EQ(timeline->overlapRegions(k.given), k.regions);
}

// The nearest edge nearer than the maximum distance; ties keep the earlier candidate; a start
// snaps 1 ms before, an end 1 ms after.
TEST_F(TimelineModel, SnapTarget) {
    TimelineEntity* x = bar(0, 0, 2, 4);
    bar(1, 0, 4.5f, 6);
    struct Case {
        float time, maxDistance;
        bool excludeX;
        bool found;
        float result;
    };
    const Case cases[] = {
        {4.2f, 1, false, true, 4.001f},   // X's end is nearest
        {4.25f, 1, false, true, 4.001f},  // tie with Y's start: the earlier candidate
        {4.4f, 1, false, true, 4.499f},   // Y's start
        {3, 1, false, false, 3},          // exactly at the maximum distance
        {4.2f, 1, true, true, 4.499f},    // X excluded
        {1.9f, 0.2f, false, true, 1.999f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        std::vector<TimelineEntity*> excluded;
        if (c.excludeX) excluded.push_back(x);
        auto [found, t] = timeline->snapTarget(excluded, c.time, c.maxDistance);
        EXPECT_EQ(found, c.found);
        EXPECT_FLOAT_EQ(t, c.result);
    }
}

TEST_F(TimelineModel, RestoreRowLayoutByUuid) {
    std::vector<TimelineTrack*> added;
    SignalConnection<TimelineTrack*> addedConnection;
    timeline->onTrackAdded.connect(addedConnection, [&](TimelineTrack* t) { added.push_back(t); });
    timeline->ensureTrackCount(1);
    const Uuid u0 = Uuid::random(), u1 = Uuid::random(), u2 = Uuid::random();
    timeline->restoreTrackLayout({3, {u0, u1, u2}});
    EXPECT_EQ(added.size(), 3u);
    ASSERT_EQ(timeline->trackCount(), 3u);
    EXPECT_EQ(timeline->trackByUuid(u2), timeline->trackAt(2));
    EXPECT_EQ(timeline->trackLayout().uuids, (std::vector<Uuid>{u0, u1, u2}));

    // More rows than the layout names: the later rows keep their uuids.
    timeline->ensureTrackCount(4);
    const Uuid kept = timeline->trackUuid(timeline->trackAt(3));
    const Uuid v0 = Uuid::random();
    timeline->restoreTrackLayout({1, {v0}});
    EXPECT_EQ(timeline->trackCount(), 4u);
    EXPECT_EQ(timeline->trackUuid(timeline->trackAt(0)), v0);
    EXPECT_EQ(timeline->trackUuid(timeline->trackAt(1)), u1);
    EXPECT_EQ(timeline->trackUuid(timeline->trackAt(3)), kept);

    // A damaged stored count stops at 256 rows, the rows 0..255 of every other operation.
    timeline->restoreTrackLayout({4000000000u, {}});
    EXPECT_EQ(timeline->trackCount(), 256u);
}

// START_HERE, END_HERE and MOVE_TO_CURSOR at the cursor's 2 s (frame 60 at 30 fps).
TEST_F(TimelineModel, CursorActions) {
    struct Case {
        TimelineAction action;
        float a[2], b[2], c[2];  // wanted ranges of the bars (1, 3), (3, 5), (0, 1.5)
        bool changed;
    };
    const Case cases[] = {
        {TimelineAction::startHere, {2, 3}, {3, 5}, {0, 1.5f}, true},
        {TimelineAction::endHere, {1, 2}, {3, 5}, {0, 1.5f}, true},
        {TimelineAction::moveToCursor, {2, 4}, {2, 4}, {2, 3.5f}, true},
    };
    view->seekFrame(60, false);
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<u32>(k.action));
        TimelineEntity* a = bar(0, 0, 1, 3);
        TimelineEntity* b = bar(1, 1, 3, 5);
        TimelineEntity* c = bar(2, 2, 0, 1.5f);
        for (TimelineEntity* e : {a, b, c}) timeline->setEntitySelected(e, true);
        int firstChanges = 0;
        bool trimmingSeen = false;
        SignalConnection<TimelineEntity*> trimWatch;
        timeline->onEntityRangeChanged.connect(
            trimWatch, [&](TimelineEntity*) { trimmingSeen = trimmingSeen || timeline->editState().trimming; });
        EXPECT_EQ(timeline->onMenuAction(static_cast<u32>(k.action), *view, [&] { ++firstChanges; }), k.changed);
        EXPECT_EQ(firstChanges, 1);
        EXPECT_EQ(trimmingSeen, k.action != TimelineAction::moveToCursor);
        EXPECT_FALSE(timeline->editState().trimming);
        EXPECT_FLOAT_EQ(a->start, k.a[0]);
        EXPECT_FLOAT_EQ(a->end, k.a[1]);
        EXPECT_FLOAT_EQ(b->start, k.b[0]);
        EXPECT_FLOAT_EQ(b->end, k.b[1]);
        EXPECT_FLOAT_EQ(c->start, k.c[0]);
        EXPECT_FLOAT_EQ(c->end, k.c[1]);
        timeline->clear();
    }
    // Nothing selected, or an unknown id: nothing changes and the callable is not run.
    int runs = 0;
    EXPECT_FALSE(timeline->onMenuAction(11000, *view, [&] { ++runs; }));
    bar(0, 0, 1, 3)->selected = false;
    EXPECT_FALSE(timeline->onMenuAction(11003, *view, [&] { ++runs; }));
    EXPECT_EQ(runs, 0);
}

// The "timeline" keys run their action and count as handled even when nothing is selected.
TEST_F(TimelineModel, KeyActions) {
    KeybindingContainer& container = host->bindings.findContainer("timeline");
    const u8 keys[] = {20, 21, 22};
    const char* names[] = {"start_here", "end_here", "move_to_cursor"};
    for (std::size_t i = 0; i < 3; ++i) container.findAction(names[i]).strokes = {KeyStroke::of(keys[i])};
    view->seekFrame(60, false);
    TimelineEntity* a = bar(0, 0, 1, 3);
    EXPECT_TRUE(timeline->handleKeyAction(host->bindings, gui::Event::keyPress(keys[0]), *view, {}));
    EXPECT_FLOAT_EQ(a->start, 1);
    timeline->setEntitySelected(a, true);
    EXPECT_TRUE(timeline->handleKeyAction(host->bindings, gui::Event::keyPress(keys[1]), *view, {}));
    EXPECT_FLOAT_EQ(a->end, 2);
    EXPECT_TRUE(timeline->handleKeyAction(host->bindings, gui::Event::keyPress(keys[2]), *view, {}));
    EXPECT_FLOAT_EQ(a->start, 2);
    EXPECT_FALSE(timeline->handleKeyAction(host->bindings, gui::Event::keyPress(23), *view, {}));
}

// rippleShift moves only bars starting at or after the time, on every row but the excepted one.
TEST_F(TimelineModel, RippleShift) {
    TimelineEntity* own = bar(0, 0, 3, 4);
    TimelineEntity* straddling = bar(1, 1, 1, 4);
    TimelineEntity* later = bar(2, 1, 4, 5);
    TimelineEntity* atTime = bar(3, 2, 3, 3.5f);
    rangeSignals.clear();
    timeline->rippleShift(own->track, 2, 3);
    EXPECT_FLOAT_EQ(own->start, 3);
    EXPECT_FLOAT_EQ(straddling->start, 1);
    EXPECT_FLOAT_EQ(later->start, 6);
    EXPECT_FLOAT_EQ(later->end, 7);
    EXPECT_FLOAT_EQ(atTime->start, 5);
    EXPECT_EQ(rangeSignals, (std::vector<TimelineEntity*>{later, atTime}));
}

// The relayout of rows: neighbours pushed aside or moved down, and the ripple of the video editor.
TEST_F(TimelineModel, RowRelayout) {
    // Three bars over each other on row 0 end on rows 0, 1 and 2.
    TimelineEntity* a = bar(0, 0, 0, 3);
    TimelineEntity* b = bar(1, 0, 1, 4);
    TimelineEntity* c = bar(2, 0, 2, 5);
    timeline->relayoutRows(nullptr);
    std::vector<u32> rows{rowOf(a), rowOf(b), rowOf(c)};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(rowOf(a), 0u);

    // Downward moves pass a locked row.
    timeline->clear();
    TimelineEntity* s = bar(0, 3, 0, 2);
    TimelineEntity* o = bar(1, 3, 1, 2);
    timeline->ensureTrackCount(6);
    timeline->setTrackLocked(timeline->trackAt(4), true);
    TimelineOverlapPolicy down{};
    timeline->updateEntity(s, down);
    EXPECT_EQ(rowOf(o), 5u);

    // Pushing without side by gap: the side follows the midpoints, lengths are kept.
    timeline->clear();
    TimelineEntity* subject = bar(0, 0, 2, 4);
    TimelineEntity* before = bar(1, 0, 1, 2.5f);
    TimelineEntity* after = bar(2, 0, 3.5f, 5);
    TimelineOverlapPolicy push{true, false, false};
    timeline->updateEntity(subject, push);
    EXPECT_FLOAT_EQ(before->start, 0.5f);
    EXPECT_FLOAT_EQ(before->end, 2);
    EXPECT_FLOAT_EQ(after->start, 4);
    EXPECT_FLOAT_EQ(after->end, 5.5f);

    // Ripple: a strip grown to 4 s pushes two adjacent strips along by 2 s, and every bar of the
    // other rows from the furthest strip's old start (less 1 ms) moves by the same 2 s.
    timeline->clear();
    TimelineEntity* grown = bar(0, 0, 0, 4);
    TimelineEntity* n1 = bar(1, 0, 2, 3);
    TimelineEntity* n2 = bar(2, 0, 3, 5);
    TimelineEntity* early = bar(3, 1, 1, 2);
    TimelineEntity* late = bar(4, 1, 3, 4);
    TimelineEntity* justBefore = bar(5, 2, 2.9995f, 3.5f);
    TimelineOverlapPolicy ripple{false, false, true};
    timeline->updateEntity(grown, ripple);
    EXPECT_TRUE(ripple.push);
    EXPECT_TRUE(ripple.sideByGap);
    EXPECT_FLOAT_EQ(n1->start, 4);
    EXPECT_FLOAT_EQ(n2->start, 5);
    EXPECT_FLOAT_EQ(n2->end, 7);
    EXPECT_FLOAT_EQ(early->start, 1);
    EXPECT_FLOAT_EQ(late->start, 5);
    EXPECT_FLOAT_EQ(justBefore->start, 4.9995f);
    EXPECT_FLOAT_EQ(grown->end, 4);

    // Without avoidOverlap nothing moves, though the policy record still changes.
    makeTimeline(optionsWith(0.1f, false));
    TimelineEntity* p = bar(0, 0, 0, 3);
    TimelineEntity* q = bar(1, 0, 1, 4);
    TimelineOverlapPolicy off{false, false, true};
    timeline->updateEntity(p, off);
    timeline->relayoutRows(nullptr);
    EXPECT_TRUE(off.push && off.sideByGap);
    EXPECT_EQ(rowOf(q), 0u);
    EXPECT_FLOAT_EQ(q->start, 1);
}

// Removing a bar by its owner drops the selection, hover, highlight and label it held.
TEST_F(TimelineModel, RemovalByOwnerForgetsTheEntity) {
    TimelineOptions options = optionsWith(0.1f);
    options.removeEmptyRows = 1;
    makeTimeline(options);
    TimelineEntity* a = bar(0, 0, 1, 3);
    TimelineEntity* b = bar(1, 1, 1, 3);
    timeline->setEntityLabel(a, "Pass");
    timeline->setEntityLabel(b, "Shot");
    timeline->setEntitySelected(a, true);
    timeline->highlight(a, 600);
    // Hover a through the pointer: row 0 at 2 s.
    view->setPixelsPerFrame(1);
    const Vec2f o = areaOrigin();
    timeline->updateHover(*area, *view);
    pointerEvent(gui::EventKind::MouseMove, o.x + view->timeToPixel(2), o.y + 5);
    timeline->updateHover(*area, *view);
    ASSERT_EQ(timeline->hoveredEntity(), a);

    timeline->removeByOwner(keyOf(0));
    EXPECT_EQ(timeline->entityByOwner(keyOf(0)), nullptr);
    EXPECT_TRUE(timeline->selectedEntities().empty());
    EXPECT_EQ(timeline->hoveredEntity(), nullptr);
    EXPECT_EQ(timeline->highlightOf(a), nullptr);
    EXPECT_EQ(timeline->uniqueLabel("Pass"), "Pass");
    EXPECT_EQ(timeline->uniqueLabel("Shot"), "Shot (2)");
    // Its emptied row went with it; the new key reuses nothing and gets a row of its own.
    EXPECT_EQ(timeline->trackCount(), 1u);
    TimelineEntity* again = timeline->getOrCreateEntity(keyOf(0));
    EXPECT_EQ(again->track, timeline->trackAt(1));
}

TEST_F(TimelineModel, UniqueLabel) {
    EXPECT_EQ(timeline->uniqueLabel("Arrow"), "Arrow");
    TimelineEntity* a = bar(0, 0, 0, 1);
    timeline->setEntityLabel(a, "Arrow");
    EXPECT_EQ(timeline->uniqueLabel("Arrow"), "Arrow (2)");
    timeline->setEntityLabel(bar(1, 1, 0, 1), "Arrow (2)");
    EXPECT_EQ(timeline->uniqueLabel("Arrow"), "Arrow (3)");
    // Relabelling frees the old text.
    timeline->setEntityLabel(a, "Line");
    EXPECT_EQ(timeline->uniqueLabel("Arrow"), "Arrow");
    // A name of 255 bytes or more keeps its number: the name is shortened instead.
    const std::string longName(300, 'x');
    timeline->setEntityLabel(bar(2, 2, 0, 1), longName);
    const std::string first = timeline->uniqueLabel(longName);
    EXPECT_EQ(first.size(), 255u);
    EXPECT_EQ(first.substr(first.size() - 4), " (2)");
    timeline->setEntityLabel(bar(3, 3, 0, 1), first);
    const std::string second = timeline->uniqueLabel(longName);
    EXPECT_EQ(second.substr(second.size() - 4), " (3)");
}

}  // namespace
