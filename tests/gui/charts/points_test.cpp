// Location markers (geometry and hit distance) and the points view's hover label and presses.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gui/charts/location_marker_painter.h"
#include "gui/charts/pitch_points_view.h"
#include "gui/charts/tagging_location_icons.h"
#include "gui/charts/text_label_stand_in.h"
#include "visual/pitch/pitch.h"
#include "gui/support/synthetic_events.h"
#include "recording_canvas.h"

namespace {

using gui::LocationMarkerPainter;
using gui::PitchDataPoint;

constexpr float Aspect = 105.0f / 68.0f;

PitchDataPoint movement(int kind, Vec2f from, std::optional<Vec2f> to) {
    PitchDataPoint p;
    p.locationKind = kind;
    p.position = from;
    p.endPosition = to;
    return p;
}

LocationMarkerPainter painter(bool vertical) {
    LocationMarkerPainter m;
    m.origin = {10, 20};
    m.size = vertical ? Vec2f{340, 525} : Vec2f{525, 340};
    m.aspect = Aspect;
    m.vertical = vertical;
    m.markerScale = 0.3f;
    return m;
}

TEST(LocationMarkers, IconPathsOfTheKinds) {
    EXPECT_EQ(gui::taggingLocationIconPath(0), "icons/tagging_location/circle_filled.webp");
    EXPECT_EQ(gui::taggingLocationIconPath(6), "icons/tagging_location/square.webp");
    EXPECT_EQ(gui::taggingLocationIconPath(7), "");
    EXPECT_EQ(gui::taggingLocationIconPath(-1), "");
    EXPECT_FALSE(painter(false).plan(movement(7, {0.5f, 0.5f}, std::nullopt)));
}

TEST(LocationMarkers, IconFollowsTheMovementOnScreen) {
    const auto right = movement(3, {0.2f, 0.5f}, Vec2f{0.8f, 0.5f});
    const auto normal = painter(false).plan(right);
    ASSERT_TRUE(normal);
    EXPECT_TRUE(normal->line);
    EXPECT_NEAR(normal->iconAngle, 0.0f, 1e-6);
    EXPECT_EQ(normal->iconCentre.x, normal->end.x);
    EXPECT_FLOAT_EQ(normal->iconSide, 340.0f / 9.0f * 0.3f);
    // In the vertical view the same movement runs downwards.
    const auto vertical = painter(true).plan(right);
    EXPECT_NEAR(vertical->iconAngle, std::numbers::pi_v<float> / 2, 1e-6);
    EXPECT_GT(vertical->end.y, vertical->start.y);
    EXPECT_NEAR(vertical->end.x, vertical->start.x, 1e-4);
    // A location without an end is not turned.
    EXPECT_EQ(painter(false).plan(movement(0, {0.3f, 0.3f}, std::nullopt))->iconAngle, 0.0f);
}

TEST(LocationMarkers, ThinArrowHasTwoStrokesAtFortyFiveDegrees) {
    const auto plan = painter(false).plan(movement(2, {0.2f, 0.5f}, Vec2f{0.8f, 0.5f}));
    ASSERT_TRUE(plan && plan->arrowhead);
    EXPECT_TRUE(plan->iconPath.empty());
    for (int i = 0; i < 2; ++i) {
        const Vec2f stroke = plan->strokeTo[i] - plan->end;
        EXPECT_NEAR(std::hypot(stroke.x, stroke.y), 14.0f, 1e-3);
        // Back towards the start, 45° off the line on either side.
        EXPECT_NEAR(std::abs(std::atan2(stroke.y, stroke.x)), 3 * std::numbers::pi_v<float> / 4, 1e-4);
    }
    EXPECT_NEAR(plan->strokeTo[0].y - plan->end.y, -(plan->strokeTo[1].y - plan->end.y), 1e-4);

    // Without a movement there is no direction, hence no head (and no NaN).
    const auto still = painter(false).plan(movement(2, {0.2f, 0.5f}, std::nullopt));
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->arrowhead);
    charts_test::RecordingCanvas canvas;
    painter(false).draw(canvas, nullptr, movement(2, {0.2f, 0.5f}, std::nullopt), {1, 1, 1, 1});
    EXPECT_FALSE(canvas.nonFinite);
}

TEST(LocationMarkers, LineWidthNeverBelowThreePixels) {
    LocationMarkerPainter tiny = painter(false);
    tiny.size = {40, 26};
    EXPECT_EQ(tiny.plan(movement(3, {0.1f, 0.1f}, Vec2f{0.5f, 0.5f}))->lineWidth, 3.0f);
    LocationMarkerPainter big = painter(false);
    big.size = {4000, 2600};
    big.markerScale = 1.0f;
    EXPECT_FLOAT_EQ(big.plan(movement(3, {0.1f, 0.1f}, Vec2f{0.5f, 0.5f}))->lineWidth, 26.0f);
}

TEST(LocationMarkers, MirroringTurnsPointsAboutTheCentre) {
    LocationMarkerPainter m = painter(false);
    m.mirrored = true;
    const auto plan = m.plan(movement(0, {0.0f, 0.0f}, std::nullopt));
    EXPECT_NEAR(plan->start.x, 10.0f + 525.0f, 1e-3);
    EXPECT_NEAR(plan->start.y, 20.0f + 340.0f, 1e-3);
}

TEST(LocationMarkers, DistanceToASegmentAndToAPoint) {
    const Vec2f a{0, 0}, b{200, 0};
    EXPECT_NEAR(gui::markerDistance({100, 9}, a, b), 9.0f, 1e-5);
    EXPECT_NEAR(gui::markerDistance({-6, 8}, a, b), 10.0f, 1e-5);
    EXPECT_NEAR(gui::markerDistance({203, -4}, a, b), 5.0f, 1e-5);
    // A location without a movement is hit only near it.
    EXPECT_NEAR(gui::markerDistance({30, 40}, a, a), 50.0f, 1e-5);
    EXPECT_NEAR(gui::markerDistance({3, 4}, {0, 0}, {0, 0}), 5.0f, 1e-5);
}

class PointsView : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        view = gui::makeChild<gui::PitchPointsView>(*root, std::make_shared<visual::Pitch>());
        view->setRect({0, 0}, {640, 420});
        frame();
    }
    Vec2f screen(Vec2f pitchPoint) const { return view->cachedPosition + view->toWidget(pitchPoint); }
    static PitchDataPoint labelled(Vec2f at, std::string label, std::optional<Vec2f> end = std::nullopt) {
        PitchDataPoint p = movement(0, at, end);
        p.label = [label] { return label; };
        return p;
    }
    Shared<gui::PitchPointsView> view;
};

TEST_F(PointsView, MarkersAlignWithTheViewMapping) {
    for (const bool vertical : {false, true}) {
        view->setVertical(vertical);
        view->setWindow({0.25f, 0.0f}, {0.5f, 1.0f});
        frame();
        const LocationMarkerPainter m = view->markerPainter(view->cachedPosition);
        const Vec2f p{0.9f, 0.3f};
        const Vec2f a = m.toScreen(p), b = screen(p);
        EXPECT_NEAR(a.x, b.x, 1e-3) << vertical;
        EXPECT_NEAR(a.y, b.y, 1e-3) << vertical;
        EXPECT_NEAR(m.markerScale, 0.3f * std::sqrt(0.5f), 1e-6);
    }
}

TEST_F(PointsView, HoverShowsTheFirstPointsLabelAndAPressHandsItOver) {
    view->setPoints({labelled({0.5f, 0.5f}, "first"), labelled({0.5f, 0.5f}, "second"),
                     labelled({1.0f, 0.2f}, "run", Vec2f{1.4f, 0.2f})});
    hover(screen({0.5f, 0.5f}) + Vec2f{3, 3});
    ASSERT_NE(view->hoverLabel(), nullptr);
    EXPECT_EQ(view->hoverLabel()->text(), "first");

    // The middle of a movement is hit even far from its ends.
    hover(screen({1.2f, 0.2f}) + Vec2f{0, 9});
    ASSERT_NE(view->hoverLabel(), nullptr);
    EXPECT_EQ(view->hoverLabel()->text(), "run");
    hover(screen({0.2f, 0.9f}));
    EXPECT_EQ(view->hoverLabel(), nullptr);

    WatcherMaster owner;
    std::vector<std::string> clicked;
    view->setOnClick(owner, [&](const PitchDataPoint& p) { clicked.push_back(p.label()); });
    EXPECT_TRUE(press(screen({0.5f, 0.5f})));
    EXPECT_FALSE(press(screen({0.2f, 0.9f})));
    owner.cancelAll();
    // A hit is handled whether or not a callback runs.
    EXPECT_TRUE(press(screen({1.2f, 0.2f})));
    EXPECT_EQ(clicked, (std::vector<std::string>{"first"}));
}

TEST_F(PointsView, OtherEventsHideTheLabel) {
    view->setPoints({labelled({0.5f, 0.5f}, "first")});
    hover(screen({0.5f, 0.5f}));
    ASSERT_NE(view->hoverLabel(), nullptr);
    EXPECT_FALSE(press({1, 1}));
    ASSERT_NE(view->hoverLabel(), nullptr);
    EXPECT_FALSE(view->hoverLabel()->isVisible());
}

TEST_F(PointsView, DrawsMarkersAndDotsWithoutNaN) {
    view->setPoints({movement(3, {0.3f, 0.3f}, Vec2f{0.6f, 0.4f}), movement(2, {0.9f, 0.6f}, std::nullopt),
                     movement(9, {1.0f, 0.5f}, std::nullopt)});
    charts_test::RecordingCanvas canvas;
    view->drawOverlay(canvas, view->cachedPosition);
    EXPECT_EQ(canvas.of("dot").size(), 6u);
    EXPECT_EQ(canvas.of("line").size(), 1u);
    EXPECT_EQ(canvas.of("texture").size(), 1u);
    EXPECT_FALSE(canvas.nonFinite);
    EXPECT_EQ(canvas.depth, 0);
}

}  // namespace
