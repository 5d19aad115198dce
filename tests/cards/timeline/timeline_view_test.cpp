// The timeline view: mapping, zoom, scroll, the saved state and scrubbing against the program's
// video player.

#include <cmath>
#include <limits>

#include "gui/widgets/scrollbar.h"
#include "gui/widgets/slider.h"
#include "timeline_test_support.h"
#include "util/json/object.h"
#include "util/json/text.h"
#include "workspace/media/assembling.h"

namespace {

using TimelineViewTest = timeline_test::TimelinePanelFixture;

// Frames, pixels and seconds at 30 fps without a clip, and at the clip's rate.
TEST_F(TimelineViewTest, FramePixelTimeMapping) {
    struct Case {
        float clipFps;  // 0: no clip
        float zoom, scroll;
        i32 frame;
        float framePixel;
        float seconds, secondsPixel;
    };
    const Case cases[] = {
        {0, 2, 10, 40, 60, 2, 100},
        {0, 0.5f, 0, 90, 45, 3, 45},
        {25, 2, 10, 40, 60, 2, 80},
        {60, 1, 30, 90, 60, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipFps);
        Shared<clip::Clip> clip;
        if (c.clipFps > 0) clip = std::make_shared<timeline_test::FixedClip>(c.clipFps, 10000);
        buildPanel(clip);
        view->setPixelsPerFrame(c.zoom);
        view->setScroll(c.scroll);
        EXPECT_FLOAT_EQ(view->fps(), c.clipFps > 0 ? c.clipFps : 30.0f);
        EXPECT_FLOAT_EQ(view->frameToPixel(c.frame), c.framePixel);
        EXPECT_EQ(view->pixelToFrame(c.framePixel), c.frame);
        EXPECT_FLOAT_EQ(view->timeToPixel(c.seconds), c.secondsPixel);
        EXPECT_FLOAT_EQ(view->pixelToTime(c.secondsPixel), c.seconds);
        EXPECT_FLOAT_EQ(view->visibleFrames(), 800.0f / c.zoom);
    }
    // A clip that expires leaves the view counting at its fallback rate.
    auto clip = std::make_shared<timeline_test::FixedClip>(25, 100);
    buildPanel(clip);
    clip.reset();
    buildPanel(nullptr);
    view->setFallbackFps(50);
    EXPECT_FLOAT_EQ(view->fps(), 50);
}

TEST_F(TimelineViewTest, ZoomClampAndFit) {
    struct Case {
        float start, factor, want;
    };
    const Case cases[] = {{0.0021f, -0.2f, 0.002f}, {7.5f, 0.2f, 8.0f}, {1, 0.5f, 1.5f}};
    for (const Case& c : cases) {
        view->setPixelsPerFrame(c.start);
        view->setScroll(100);
        view->zoomBy(std::nullopt, c.factor);
        EXPECT_FLOAT_EQ(view->pixelsPerFrame(), c.want);
    }
    // At a limit the zoom and the scroll stay.
    view->setPixelsPerFrame(8);
    view->setScroll(100);
    view->zoomBy(Vec2f{400, 10}, 0.2f);
    EXPECT_FLOAT_EQ(view->scrollPosition(), 100);
    view->setPixelsPerFrame(100);
    EXPECT_FLOAT_EQ(view->pixelsPerFrame(), 8);
    view->setPixelsPerFrame(0.0001f);
    EXPECT_FLOAT_EQ(view->pixelsPerFrame(), 0.002f);
    // Bands: fine from 2, middle from 0.2.
    view->setPixelsPerFrame(2);
    EXPECT_FLOAT_EQ(view->meshFrames(), 100);
    view->setPixelsPerFrame(1.99f);
    EXPECT_FLOAT_EQ(view->meshFrames(), 1000);

    // Fit: 100 frames in 800 pixels; a zero width defers the fit to the next draw.
    auto clip = std::make_shared<timeline_test::FixedClip>(30, 100);
    buildPanel(clip);
    view->zoomToFit();
    EXPECT_NEAR(view->pixelsPerFrame(), 800.0f / 132.0f, 1e-4);
    panel->setDimensions({0, 300});
    frame();
    view->setPixelsPerFrame(1);
    view->zoomToFit();
    EXPECT_TRUE(view->isFitPending());
    EXPECT_FLOAT_EQ(view->pixelsPerFrame(), 1);
    panel->setDimensions({264, 300});
    frame();
    EXPECT_FALSE(view->isFitPending());
    EXPECT_NEAR(view->pixelsPerFrame(), 2.0f, 1e-4);
    // Without a clip (30 fps, no frames): width / 32.
    buildPanel(nullptr);
    panel->setDimensions({160, 300});
    frame();
    view->zoomToFit();
    EXPECT_NEAR(view->pixelsPerFrame(), 5.0f, 1e-4);
}

// The ruler scrolls before frame 0 only with timeline_before_zero, one screen at most.
TEST_F(TimelineViewTest, ScrollBeforeZero) {
    view->setPixelsPerFrame(80);  // clamped to 8: 100 visible frames
    struct Case {
        bool beforeZero;
        float request, want;
    };
    const Case cases[] = {
        {false, -5, 0},     {false, std::numeric_limits<float>::quiet_NaN(), 0}, {true, -5, -5},
        {true, -500, -100}, {true, std::numeric_limits<float>::quiet_NaN(), 0},  {true, 40, 40},
    };
    for (const Case& c : cases) {
        host->settingsRecord.timeline_before_zero = c.beforeZero;
        view->setScroll(c.request);
        EXPECT_FLOAT_EQ(view->scrollPosition(), c.want);
        EXPECT_EQ(view->isScrollClampedAtZero(), !c.beforeZero);
    }
}

TEST_F(TimelineViewTest, StateRoundTrip) {
    view->setPixelsPerFrame(2.5f);
    view->setScroll(120);
    view->setFollowCursor(false);
    view->setFrame(300);
    ojson::Object saved;
    view->saveState(saved);
    i32 version = 0;
    ASSERT_TRUE(saved.readNumber("version", version));
    EXPECT_EQ(version, 1);

    buildPanel(nullptr);
    view->setFollowCursor(false);
    ASSERT_TRUE(view->loadState(saved));
    EXPECT_FLOAT_EQ(view->pixelsPerFrame(), 2.5f);
    EXPECT_EQ(view->framePosition(), 300);
    EXPECT_FLOAT_EQ(view->scrollPosition(), 120);
    EXPECT_FALSE(view->isAutoFit());

    // Stored texts that must leave the view as it is, and one whose zoom is clamped.
    struct Case {
        const char* text;
        bool accepted;
        float zoom;
    };
    const Case cases[] = {
        {R"({"version":2,"pixels_per_frame":1})", false, 2.5f},
        {R"({"pixels_per_frame":1})", false, 2.5f},
        {R"({"version":"1","pixels_per_frame":1})", false, 2.5f},
        {R"({"version":1,"pixels_per_frame":"x"})", false, 2.5f},
        {R"({"version":1,"pixels_per_frame":1,"scroll_position":null})", false, 2.5f},
        {R"({"version":1})", true, 2.5f},
        {R"({"version":1,"pixels_per_frame":100})", true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ojson::ValuePtr value = ojson::parse(c.text);
        ASSERT_TRUE(value && value->asObject());
        view->setPixelsPerFrame(2.5f);
        EXPECT_EQ(view->loadState(*value->asObject()), c.accepted);
        EXPECT_FLOAT_EQ(view->pixelsPerFrame(), c.zoom);
        EXPECT_FLOAT_EQ(view->scrollPosition(), 120);
        EXPECT_EQ(view->framePosition(), 300);
    }
}

// A montage keeps the view's state as its timeline layout and gives it back to the view that shows
// it next; a stored state the view refuses leaves that view as it was.
TEST_F(TimelineViewTest, MontageKeepsTheViewState) {
    media::Assembling montage(timeline_test::placeholderWorkspace(), MediaID{7});
    view->setPixelsPerFrame(0.75f);
    view->setScroll(40);
    montage.saveTimelineLayout(*view);
    EXPECT_NE(montage.timelineLayout().find("\"pixels_per_frame\""), std::string::npos);

    buildPanel(nullptr);
    view->setPixelsPerFrame(3);
    montage.restoreTimelineLayout(*view);
    EXPECT_FLOAT_EQ(view->pixelsPerFrame(), 0.75f);
    EXPECT_FLOAT_EQ(view->scrollPosition(), 40);

    media::Assembling empty(timeline_test::placeholderWorkspace(), MediaID{8});
    empty.restoreTimelineLayout(*view);
    EXPECT_FLOAT_EQ(view->pixelsPerFrame(), 0.75f) << "nothing stored: the view stays";
}

// The zoom slider's mapping: zoom = 25 (v / 2 + 0.15)^4; a change keeps the cursor in place.
TEST_F(TimelineViewTest, ZoomSlider) {
    EXPECT_GT(TimelineView::zoomToSliderValue(8), 1.0f);  // the knob sits at its end
    EXPECT_NEAR(TimelineView::zoomToSliderValue(1), 0.594f, 1e-3f);
    auto clip = std::make_shared<timeline_test::FixedClip>(30, 1000);
    buildPanel(clip);
    view->zoomToFit();
    EXPECT_NEAR(view->zoomSlider()->getValue(), TimelineView::zoomToSliderValue(view->pixelsPerFrame()), 1e-5f);
    view->onZoomSliderChanged(0.594f);
    EXPECT_NEAR(view->pixelsPerFrame(), 1.0f, 1e-2f);
    EXPECT_FALSE(view->isAutoFit());
}

// Ruler gestures: a middle drag pans, the wheel zooms or scrolls the rows (by Ctrl and
// timeline_zoom_wheel), the zoom keys act only over the ruler or an area but are always consumed.
TEST_F(TimelineViewTest, PanWheelAndZoomKeys) {
    view->setPixelsPerFrame(2);
    view->setScroll(100);
    const Vec2f ruler = rulerOrigin();
    EXPECT_TRUE(send(gui::Event::pointer(gui::EventKind::MouseDown, static_cast<i32>(ruler.x + 300), 10, 2)));
    moveTo(static_cast<i32>(ruler.x + 400), 10);
    EXPECT_FLOAT_EQ(view->scrollPosition(), 50);
    EXPECT_TRUE(send(gui::Event::pointer(gui::EventKind::MouseUp, static_cast<i32>(ruler.x + 400), 10, 2)));

    struct Case {
        bool zoomWheel, ctrl;
        bool zooms;
    };
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoomWheel << c.ctrl);
        host->settingsRecord.timeline_zoom_wheel = c.zoomWheel;
        gui::setLeftCtrlQuery([&] { return c.ctrl; });
        view->setPixelsPerFrame(2);
        area->setVerticalOffset(false, -100);
        moveTo(300, 150);
        gui::Event wheel = gui::Event::of(gui::EventKind::MouseWheel);
        wheel.wheel = {0, 1};
        EXPECT_TRUE(send(wheel));
        EXPECT_EQ(view->pixelsPerFrame() != 2.0f, c.zooms);
        EXPECT_FLOAT_EQ(area->verticalOffset(), c.zooms ? -100.0f : -90.0f);
    }
    gui::setLeftCtrlQuery({});
    // Outside the panel the wheel does nothing.
    moveTo(300, 500);
    gui::Event wheel = gui::Event::of(gui::EventKind::MouseWheel);
    wheel.wheel = {0, 1};
    EXPECT_FALSE(send(wheel));

    gui::Event zoomIn = gui::Event::of(gui::EventKind::ControlKey);
    zoomIn.control = {25, 0};
    view->setPixelsPerFrame(2);
    EXPECT_TRUE(send(zoomIn));
    EXPECT_FLOAT_EQ(view->pixelsPerFrame(), 2);
    moveTo(300, 10);
    EXPECT_TRUE(send(zoomIn));
    EXPECT_FLOAT_EQ(view->pixelsPerFrame(), 2.4f);
}

// The track area's scrollbars: the horizontal one mirrors the view's scroll, the vertical one
// covers row offsets down to -1000 pixels.
TEST_F(TimelineViewTest, AreaScrollbars) {
    struct Case {
        int frames;
        float zoom;  // 800 pixels show 800 / zoom frames
        bool beforeZero;
        float scroll, shown;        // a scroll and the scrollbar value it shows
        float dragTo, scrollAfter;  // a scrollbar value and the scroll it gives
    };
    const Case cases[] = {
        {1000, 8, false, 350, 350.0f / 900, 0.5f, 450},
        {100, 800.0f / 150, false, 0, 1, 0.4f, 0},
        {100, 800.0f / 150, true, 0, 1, 0.4f, -50},
        {100, 800.0f / 150, true, -20, 0, 0.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        host->settingsRecord.timeline_before_zero = c.beforeZero;
        auto clip = std::make_shared<timeline_test::FixedClip>(30, c.frames);
        buildPanel(clip);
        view->setPixelsPerFrame(c.zoom);
        view->setScroll(c.scroll + 1);
        view->setScroll(c.scroll);
        EXPECT_NEAR(area->horizontalScrollbar().getPosition(), c.shown, 1e-5f);
        area->onHorizontalScrollbarChanged(c.dragTo);
        EXPECT_NEAR(view->scrollPosition(), c.scrollAfter, 1e-3f);
    }
    int notified = 0;
    SignalConnection<> rows;
    area->verticalScrollSignal.connect(rows, [&] { ++notified; });
    area->setVerticalOffset(true, 25);
    EXPECT_FLOAT_EQ(area->verticalOffset(), 0);
    area->setVerticalOffset(true, -2000);
    EXPECT_FLOAT_EQ(area->verticalOffset(), -2000);
    EXPECT_FLOAT_EQ(area->verticalScrollbar().getPosition(), 1);
    area->setVerticalOffset(false, -500);
    EXPECT_FLOAT_EQ(area->verticalScrollbar().getPosition(), 0.5f);
    EXPECT_EQ(notified, 2);
}

// Without a clip the play button runs the view's own counter and reports it.
TEST_F(TimelineViewTest, OwnPlaybackToggles) {
    std::vector<bool> states;
    SignalConnection<bool> playing;
    view->playingSignal.connect(playing, [&](bool on) { states.push_back(on); });
    view->togglePlayback();
    EXPECT_TRUE(view->isPlaying());
    view->playTick();
    view->togglePlayback();
    view->playTick();
    EXPECT_FALSE(view->isPlaying());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // Go to end without frames seeks frame 0; with a counter of 90 frames, frame 89.
    view->goToEnd();
    EXPECT_EQ(view->currentFrame(), 0u);
    view->setFallbackFrameCount(90);
    view->goToEnd();
    EXPECT_EQ(view->currentFrame(), 89u);
    view->goToStart();
    EXPECT_EQ(view->currentFrame(), 0u);
}

// A left press on the ruler pauses the program's player while it plays; the release resumes it,
// also outside the ruler. A player that was paused stays paused.
TEST_F(TimelineViewTest, ScrubbingPausesThePlayer) {
    const Vec2f ruler = rulerOrigin();
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        host->playing = playing;
        host->pauses.clear();
        send(gui::Event::pointer(gui::EventKind::MouseDown, static_cast<i32>(ruler.x + 200),
                                 static_cast<i32>(ruler.y + 10), 1));
        EXPECT_TRUE(view->isScrubbing());
        EXPECT_EQ(host->pauses, playing ? std::vector<bool>{true} : std::vector<bool>{});
        send(gui::Event::pointer(gui::EventKind::MouseMove, 300, 250));
        send(gui::Event::pointer(gui::EventKind::MouseUp, 300, 250, 1));
        EXPECT_FALSE(view->isScrubbing());
        EXPECT_EQ(host->pauses, playing ? (std::vector<bool>{true, false}) : std::vector<bool>{});
        EXPECT_EQ(host->playing, playing);
    }
    // The scrub moved the own counter with the pointer, over the track area too (300 px at zoom 1).
    EXPECT_EQ(view->currentFrame(), 300u);
}

// The view keeps plain pointers to its areas: an area that goes detaches itself, and an area
// whose view went first no longer reaches it.
TEST_F(TimelineViewTest, AreaAndViewOutliveEachOther) {
    EXPECT_EQ(view->areas().size(), 1u);
    area.reset();
    EXPECT_TRUE(view->areas().empty());
    // Wheel and hover over where the area was reach no area.
    send(gui::Event::pointer(gui::EventKind::MouseMove, 300, 200));
    gui::Event wheel = gui::Event::of(gui::EventKind::MouseWheel);
    wheel.wheel = {0, 1};
    send(wheel);

    buildPanel(nullptr);
    Shared<TimelineArea> kept = area;
    area.reset();
    view.reset();
    kept->setVerticalOffset(true, -30);
    kept->onHorizontalScrollbarChanged(0.5f);
    EXPECT_EQ(kept->view(), nullptr);
    frame();
}

}  // namespace

namespace {
u64 playbackClockMs = 0;
u64 playbackClock() { return playbackClockMs; }
}  // namespace

// Without a clip the view plays its own counter at its own rate, by the clock: 2 s at 30 frames a
// second from frame 10 reach frame 70 and grow the counter; a pause stops the cursor at once.
TEST_F(TimelineViewTest, OwnPlaybackFollowsTheClock) {
    view->setPlaybackClock(&playbackClock);
    view->setFallbackFps(30.0f);
    view->setFallbackFrameCount(20);
    view->seekFrame(10, false);
    playbackClockMs = 5'000;
    view->togglePlayback();
    playbackClockMs = 7'000;
    view->playTick();
    EXPECT_EQ(view->currentFrame(), 70u);
    EXPECT_GE(view->frameCount(), 71u);
    view->togglePlayback();
    playbackClockMs = 9'000;
    view->playTick();
    EXPECT_EQ(view->currentFrame(), 70u) << "paused: the cursor stays";
    view->setPlaybackClock(nullptr);
}

// The area's edge zones: 5 % bands along each side, nothing outside the area.
TEST_F(TimelineViewTest, AreaEdgeZones) {
    const Vec2f o = areaOrigin();
    const Vec2f size = area->widget().dimensions;
    struct Case {
        float fx, fy;
        u32 zones;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0},
        {0.01f, 0.5f, TimelineArea::EdgeLeft},
        {0.99f, 0.99f, TimelineArea::EdgeRight | TimelineArea::EdgeBottom},
        {0.02f, 0.02f, TimelineArea::EdgeLeft | TimelineArea::EdgeTop},
        {1.5f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        pointerEvent(gui::EventKind::MouseMove, o.x + c.fx * size.x, o.y + c.fy * size.y);
        EXPECT_EQ(area->edgeZones(), c.zones) << c.fx << " " << c.fy;
    }
}
