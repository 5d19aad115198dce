// Pointer scripts through Timeline::handleInput on an injected millisecond clock, the edge
// auto-scroll of a drag, and the highlights on the same clock.

#include "timeline_test_support.h"

namespace {

using timeline_test::keyOf;

// At zoom 2 and 30 fps one second is 60 pixels; rows are 25 pixels high.
class TimelineInput : public timeline_test::TimelinePanelFixture {
protected:
    void SetUp() override {
        TimelinePanelFixture::SetUp();
        view->setPixelsPerFrame(2);
        makeTimeline({});
    }
    void makeTimeline(TimelineOptions options) {
        options.rowHeight = 25;
        options.handleWidth = 12;
        options.minLength = 0.1f;
        timeline = std::make_unique<Timeline>(*host, options, clock());
        timeline->onEntityDoubleClicked.connect(doubleClicks, [this](TimelineEntity*) { ++doubleClickCount; });
    }
    TimelineEntity* bar(std::size_t n, i32 row, float start, float end) {
        TimelineEntity* e = timeline->getOrCreateEntity(keyOf(n));
        timeline->setEntityRow(e, row, false);
        timeline->setEntityRange({e, start, end, false, false});
        return e;
    }
    // Window coordinates of a time on a row (the row's middle).
    Vec2f at(float seconds, float row) const {
        return {areaOrigin().x + view->timeToPixel(seconds), areaOrigin().y + 25.0f * row + 12.0f};
    }
    bool press(Vec2f p, i32 button = 1) {
        return timeline->handleInput(area, view, pointerEvent(gui::EventKind::MouseDown, p.x, p.y, button));
    }
    void move(Vec2f p) { timeline->handleInput(area, view, pointerEvent(gui::EventKind::MouseMove, p.x, p.y)); }
    void release(Vec2f p, i32 button = 1) {
        timeline->handleInput(area, view, pointerEvent(gui::EventKind::MouseUp, p.x, p.y, button));
    }
    u32 rowOf(const TimelineEntity* e) const { return timeline->trackIndex(e->track); }

    uniqptr<Timeline> timeline;
    SignalConnection<TimelineEntity*> doubleClicks;
    int doubleClickCount = 0;
};

// A drag moves bars only past 10 pixels; rows change only where the options allow it.
TEST_F(TimelineInput, DragThresholdAndRowMoves) {
    for (bool allowRowChange : {true, false}) {
        SCOPED_TRACE(allowRowChange);
        TimelineOptions options;
        options.allowRowChange = allowRowChange;
        options.snapping = 0;
        makeTimeline(options);
        TimelineEntity* a = bar(0, 0, 1, 3);
        bar(1, 1, 10, 11);
        const Vec2f start = at(2, 0);
        EXPECT_TRUE(press(start));
        EXPECT_TRUE(a->selected);
        move(start + Vec2f{8, 0});
        EXPECT_FLOAT_EQ(a->start, 1);
        move(start + Vec2f{30, 0});
        EXPECT_FLOAT_EQ(a->start, 1.5f);
        EXPECT_FLOAT_EQ(a->end, 3.5f);
        // Once past the threshold every move applies, also back within 10 pixels.
        move(start + Vec2f{6, 25});
        EXPECT_FLOAT_EQ(a->start, 1.1f);
        EXPECT_EQ(rowOf(a), allowRowChange ? 1u : 0u);
        release(start + Vec2f{6, 25});
        EXPECT_TRUE(timeline->editState().dragRecords.empty());
    }
}

// Edge trims snap 1 ms outside the neighbour's edge.
TEST_F(TimelineInput, EdgeTrimsSnapOutsideTheNeighbour) {
    struct Case {
        const char* name;
        float grabAt;    // seconds: on the handle
        float dragTo;    // seconds
        bool rightEdge;  // of the trimmed bar a
        float want;
    };
    // a is (1, 3), b is (4, 6); the snap distance is 400 frames / 30 / 150 = 0.089 s.
    const Case cases[] = {
        {"end of a towards b's start", 2.95f, 3.93f, true, 3.999f},
        {"start of b towards a's end", 4.05f, 3.03f, false, 3.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTimeline({});
        TimelineEntity* a = bar(0, 0, 1, 3);
        TimelineEntity* b = bar(1, 0, 4, 6);
        press(at(c.grabAt, 0));
        const TimelineEditState& edit = timeline->editState();
        EXPECT_EQ(edit.anchor, c.rightEdge ? a : b);
        EXPECT_EQ(edit.dragRightEdge, c.rightEdge);
        EXPECT_EQ(edit.dragLeftEdge, !c.rightEdge);
        move(at(c.dragTo, 0));
        EXPECT_TRUE(edit.snapShown);
        if (c.rightEdge) {
            EXPECT_FLOAT_EQ(a->start, 1);
            EXPECT_FLOAT_EQ(a->end, c.want);
        } else {
            EXPECT_FLOAT_EQ(b->start, c.want);
            EXPECT_FLOAT_EQ(b->end, 6);
        }
        release(at(c.dragTo, 0));
        EXPECT_FALSE(timeline->overlapsInTrack(a));
    }
}

// Left Shift keeps the times and changes only rows; two presses within 250 ms are a double click.
TEST_F(TimelineInput, ShiftKeepsTimesAndDoubleClick) {
    TimelineOptions options;
    options.snapping = 0;
    makeTimeline(options);
    TimelineEntity* a = bar(0, 0, 1, 3);
    bool shift = true;
    gui::setLeftShiftQuery([&] { return shift; });
    press(at(2, 0));
    move(at(3, 1));
    EXPECT_FLOAT_EQ(a->start, 1);
    EXPECT_FLOAT_EQ(a->end, 3);
    EXPECT_EQ(rowOf(a), 1u);
    release(at(3, 1));
    shift = false;

    struct Case {
        i64 gapMs;
        int doubleClicks;
        bool drags;
    };
    const Case cases[] = {{249, 1, false}, {250, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapMs);
        doubleClickCount = 0;
        nowMs += 1000;
        press(at(2, 1));
        release(at(2, 1));
        nowMs += c.gapMs;
        press(at(2, 1));
        EXPECT_EQ(doubleClickCount, c.doubleClicks);
        EXPECT_EQ(!timeline->editState().dragRecords.empty(), c.drags);
        release(at(2, 1));
    }
}

// The middle button pans the rows (never above the first); a rectangle selects what it touches.
TEST_F(TimelineInput, MiddlePanAndRectangleSelection) {
    TimelineEntity* a = bar(0, 0, 1, 3);
    TimelineEntity* b = bar(1, 3, 1, 3);
    TimelineEntity* c = bar(2, 3, 5, 6);
    const Vec2f start = at(8, 4);
    EXPECT_FALSE(press(start, 2));
    move(start + Vec2f{0, -40});
    EXPECT_FLOAT_EQ(area->verticalOffset(), -40);
    move(start + Vec2f{0, 30});
    EXPECT_FLOAT_EQ(area->verticalOffset(), 0);
    move(start + Vec2f{0, -20});
    release(start + Vec2f{0, -20}, 2);
    move(start + Vec2f{0, -60});
    EXPECT_FLOAT_EQ(area->verticalOffset(), -20);

    std::vector<TimelineEntity*> deselected;
    SignalConnection<TimelineEntity*> deselections;
    timeline->onEntityDeselected.connect(deselections, [&](TimelineEntity* e) { deselected.push_back(e); });
    timeline->setEntitySelected(a, true);
    // Rows move up by 20 pixels: row 3 spans 55..80 below the area's top.
    const Vec2f o = areaOrigin();
    timeline->selectInRectangle(*area, *view, o.x + view->timeToPixel(2), o.y + 60, 300, 10);
    EXPECT_EQ(timeline->selectedEntities(), (std::vector<TimelineEntity*>{b, c}));
    EXPECT_EQ(deselected, std::vector<TimelineEntity*>{a});
    timeline->selectInRectangle(*area, *view, o.x + 700, o.y + 200, 10, 10);
    EXPECT_TRUE(timeline->selectedEntities().empty());
}

// The drag's edge auto-scroll: 0.44 px in the first frame in an edge zone, 10 % more each frame,
// at most 16; it stops once the pointer leaves the zones.
TEST_F(TimelineInput, EdgeAutoScroll) {
    TimelineEntity* a = bar(0, 0, 1, 3);
    (void)a;
    press(at(2, 0));
    const Vec2f o = areaOrigin();
    move({o.x + 790, o.y + 100});
    ASSERT_TRUE(timeline->isAutoScrolling());
    float expected = 0.44f;
    float scroll = view->scrollPosition();
    for (int frame = 0; frame < 60; ++frame) {
        root->tick();
        EXPECT_NEAR(timeline->autoScrollSpeeds().x, expected, 1e-3f) << frame;
        EXPECT_NEAR(view->scrollPosition() - scroll, expected / view->pixelsPerFrame(), 1e-3f) << frame;
        scroll = view->scrollPosition();
        expected = std::min(expected * 1.1f, 16.0f);
    }
    EXPECT_FLOAT_EQ(timeline->autoScrollSpeeds().x, 16);
    move({o.x + 400, o.y + 100});
    root->tick();
    EXPECT_FALSE(timeline->isAutoScrolling());
    const float stopped = view->scrollPosition();
    root->tick();
    EXPECT_FLOAT_EQ(view->scrollPosition(), stopped);
    release({o.x + 400, o.y + 100});

    // The tick holds the area weakly: once the area is gone it unregisters itself.
    view->setScroll(0);
    bar(1, 2, 1, 3);
    press(at(2, 2));
    move({o.x + 790, o.y + 100});
    ASSERT_TRUE(timeline->isAutoScrolling());
    area.reset();
    root->tick();
    EXPECT_FALSE(timeline->isAutoScrolling());
}

// The handle zones (start <= x < start + 12, end - 12 < x <= end) and the cursor they ask for:
// 3 resizes, 1 points.
TEST_F(TimelineInput, HoverHandlesAndCursor) {
    bar(0, 0, 1, 3);  // 60 .. 180 pixels
    struct Case {
        float x;  // pixels from the area's left edge
        bool left, right;
        u8 cursor;
    };
    const Case cases[] = {
        {60, true, false, 3},   {71, true, false, 3},  {72, false, false, 1},
        {168, false, false, 1}, {169, false, true, 3}, {179, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        move({areaOrigin().x + c.x, areaOrigin().y + 12});
        EXPECT_EQ(timeline->hoveredHandles(), std::make_pair(c.left, c.right));
        Shared<u8> cursor = window.cursor.lock();
        ASSERT_TRUE(cursor);
        EXPECT_EQ(*cursor, c.cursor);
    }
    // Off the bar the timeline lets its cursor go.
    move({areaOrigin().x + 400, areaOrigin().y + 12});
    EXPECT_EQ(timeline->hoveredEntity(), nullptr);
    EXPECT_FALSE(window.cursor.lock());
}

// Listeners that remove bars during a press or at the end of a drag leave nothing dangling.
TEST_F(TimelineInput, ListenersRemovingBars) {
    TimelineEntity* a = bar(0, 0, 1, 3);
    SignalConnection<TimelineEntity*> remover;
    timeline->onEntitySelected.connect(remover, [&](TimelineEntity* e) { timeline->removeEntity(e); });
    EXPECT_TRUE(press(at(2, 0)));
    EXPECT_EQ(timeline->allEntities().size(), 0u);
    EXPECT_TRUE(timeline->editState().dragRecords.empty());
    release(at(2, 0));
    remover.disconnect();

    a = bar(1, 0, 1, 3);
    TimelineEntity* b = bar(2, 1, 1, 3);
    timeline->setEntitySelected(b, true);
    gui::setLeftCtrlQuery([] { return true; });
    press(at(2, 0));
    gui::setLeftCtrlQuery({});
    ASSERT_EQ(timeline->editState().dragRecords.size(), 2u);
    std::vector<TimelineEntity*> dragged;
    SignalConnection<> finished;
    SignalConnection<TimelineEntity*> draggedConnection;
    timeline->onDragFinished.connect(finished, [&] { timeline->removeByOwner(keyOf(2)); });
    timeline->onEntityDragged.connect(draggedConnection, [&](TimelineEntity* e) { dragged.push_back(e); });
    move(at(2.5f, 0));
    release(at(2.5f, 0));
    EXPECT_EQ(dragged, std::vector<TimelineEntity*>{a});
}

// A 600 ms highlight starts 6.4 px outside its bar and is gone after 600 ms; a permanent one
// keeps 4 px.
TEST_F(TimelineInput, Highlights) {
    TimelineEntity* a = bar(0, 0, 1, 3);
    TimelineEntity* b = bar(1, 1, 1, 3);
    timeline->highlight(a, 600);
    timeline->highlightPermanent(b);
    gui::Painter painter;
    const TimelineHighlight* entry = timeline->highlightOf(a);
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(Timeline::highlightMargin(*entry, entry->expiry - nowMs), 6.4f, 1e-4f);
    EXPECT_NEAR(Timeline::highlightMargin(*entry, 250), 40.0f * (250.0f / 1500) * (250.0f / 1500), 1e-4f);
    nowMs += 599;
    timeline->render(painter, *area, *view, false);
    EXPECT_NE(timeline->highlightOf(a), nullptr);
    nowMs += 1;
    timeline->render(painter, *area, *view, false);
    EXPECT_EQ(timeline->highlightOf(a), nullptr);
    nowMs += 100000000;
    timeline->render(painter, *area, *view, false);
    ASSERT_NE(timeline->highlightOf(b), nullptr);
    EXPECT_FLOAT_EQ(Timeline::highlightMargin(*timeline->highlightOf(b), 1), 4.0f);
    // Highlighting again restarts it; a permanent one after a timed one makes it steady.
    timeline->highlight(a, 600);
    timeline->highlightPermanent(a);
    EXPECT_TRUE(timeline->highlightOf(a)->persistent);
}

}  // namespace
