// The heatmap's density grid and colours, and the heatmap view's drawing and presses.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gui/charts/heatmap_grid.h"
#include "gui/charts/pitch_heatmap.h"
#include "visual/pitch/pitch.h"
#include "gui/support/synthetic_events.h"
#include "recording_canvas.h"

namespace {

using gui::computeHeatmapGrid;
using gui::HeatmapGrid;

constexpr u32 GridW = 256;
constexpr u32 GridH = 165;
constexpr float Intensity = 0.58f / 0.58f * 1.7182817f + 1.01f;

HeatmapGrid gridOf(std::vector<Vec2f> points, float intensity = Intensity) {
    return computeHeatmapGrid(points, GridW, GridH, intensity);
}

TEST(HeatmapGrid, SizeFollowsThePitchPictureWithTheLongerSideAt256Cells) {
    const auto normal = gui::heatmapGridSize({840.0f, 544.0f}, false);
    EXPECT_EQ(normal.x, 256u);
    EXPECT_EQ(normal.y, 165u);
    // The vertical view's picture stands upright; the grid stays in the pitch's orientation.
    const auto vertical = gui::heatmapGridSize({544.0f, 840.0f}, true);
    EXPECT_EQ(vertical.x, 256u);
    EXPECT_EQ(vertical.y, 165u);
    // Sides are cut to multiples of 8 first; nothing is left of a sliver.
    EXPECT_EQ(gui::heatmapGridSize({847.9f, 5.0f}, false).y, 0u);
    EXPECT_EQ(gui::heatmapGridSize({-20.0f, 300.0f}, false).x, 0u);
}

TEST(HeatmapGrid, OnePointPeaksAtOneAndFadesToZeroTenCellsAway) {
    const HeatmapGrid g = gridOf({{128.5f / GridH, 0.5f}});
    // top = trunc(0.5 × 165 − 10) = 72, left = trunc(128.5 − 10) = 118; the kernel's centre cells
    // are 9 and 10 from there.
    EXPECT_FLOAT_EQ(g.at(118 + 9, 72 + 9), 1.0f);
    EXPECT_FLOAT_EQ(g.at(118 + 10, 72 + 10), 1.0f);
    EXPECT_EQ(g.at(118 + 9 + 11, 72 + 9), 0.0f);
    EXPECT_EQ(g.at(0, 0), 0.0f);
    EXPECT_GT(g.at(118 + 14, 72 + 9), 0.0f);

    const std::vector<u8> px = gui::heatmapPixels(g, {0, 0, 1, 1}, {1, 0, 0, 1});
    const std::size_t centre = (std::size_t{72 + 9} * GridW + 118 + 9) * 4;
    EXPECT_EQ(px[centre + 0], 255);
    EXPECT_EQ(px[centre + 1], 0);
    EXPECT_EQ(px[centre + 2], 0);
    EXPECT_EQ(px[centre + 3], 255);
    // An empty cell keeps a faint tint in the low colour's hue.
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[3], 25);
}

TEST(HeatmapGrid, OverlappingPointsAddUpOnALogScale) {
    const Vec2f middle{128.5f / GridH, 0.5f};
    const HeatmapGrid one = gridOf({middle});
    const HeatmapGrid two = gridOf({middle, middle});
    const double centreBefore = std::log2(2 * std::pow(double{Intensity}, 0.995) - 1) / std::log2(double{Intensity});
    EXPECT_NEAR(two.largest, centreBefore, 1e-4);
    EXPECT_FLOAT_EQ(two.at(128, 82), 1.0f);
    EXPECT_GT(two.at(133, 81), one.at(133, 81));
}

TEST(HeatmapGrid, PointsAtAndBeyondTheEdges) {
    // At the corner only the kernel's lower-right quarter lands on the grid.
    const HeatmapGrid corner = gridOf({{0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(corner.at(0, 0), 1.0f);
    EXPECT_GT(corner.at(9, 0), 0.0f);
    EXPECT_EQ(corner.at(10, 0), 0.0f);
    EXPECT_EQ(corner.at(0, 10), 0.0f);

    struct Case {
        Vec2f point;
        bool used;
    };
    const Case cases[] = {{{-1.5f, 0.5f}, false}, {{-0.5f, 0.5f}, false}, {{0.5f, -0.01f}, false},
                          {{0.5f, 1.2f}, false},  {{0.0f, 0.5f}, true},    {{1.0f, 1.0f}, true}};
    for (const Case& c : cases) {
        const HeatmapGrid g = gridOf({c.point});
        EXPECT_EQ(g.largest > 0.0f, c.used) << c.point.x << ", " << c.point.y;
    }
}

TEST(HeatmapGrid, IntensityAtOrBelowOneStaysFiniteAndNonNegative) {
    for (const float intensity : {0.58f, 1.0f, 0.0f, -3.0f}) {
        const HeatmapGrid g = gridOf({{0.7f, 0.4f}, {0.72f, 0.41f}}, intensity);
        float least = 1.0f, most = 0.0f;
        for (float c : g.cells) {
            ASSERT_TRUE(std::isfinite(c)) << intensity;
            least = std::min(least, c);
            most = std::max(most, c);
        }
        EXPECT_GE(least, 0.0f) << intensity;
        EXPECT_FLOAT_EQ(most, 1.0f) << intensity;
    }
}

TEST(HeatmapGrid, HuesOfTheDefaultColoursAndTheRampBetweenThem) {
    EXPECT_NEAR(gui::hueOf({0, 0, 1, 1}), 2.0f / 3.0f, 1e-6);
    EXPECT_EQ(gui::hueOf({1, 0, 0, 1}), 0.0f);
    EXPECT_EQ(gui::hueOf({0.4f, 0.4f, 0.4f, 1}), 0.0f);
    const Vec3f green = gui::hsvToRgb(1.0f / 3.0f, 1, 1);
    EXPECT_NEAR(green.y, 1.0f, 1e-6);
    EXPECT_NEAR(green.x, 0.0f, 1e-6);
    HeatmapGrid half{1, 1, {0.5f}, 1.0f};
    const std::vector<u8> px = gui::heatmapPixels(half, {0, 0, 1, 1}, {1, 0, 0, 1});
    EXPECT_EQ(px[1], 255);  // hue 1/3: green
    EXPECT_EQ(px[3], static_cast<u8>(0.55 * 255));
}

class HeatmapView : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        view = gui::makeChild<gui::PitchHeatmap>(*root, std::make_shared<visual::Pitch>());
        view->setRect({20, 10}, {640, 420});
        view->setIntensity(Intensity);
        frame();
    }
    gui::PitchDataPoint point(Vec2f at) {
        gui::PitchDataPoint p;
        p.position = at;
        return p;
    }
    // The window position of a pitch point.
    Vec2f screen(Vec2f pitchPoint) const { return view->cachedPosition + view->toWidget(pitchPoint); }

    Shared<gui::PitchHeatmap> view;
};

TEST_F(HeatmapView, PressHandsOverThePointsCloserThanTwentyPixels) {
    WatcherMaster owner;
    std::vector<Vec2f> got;
    int calls = 0;
    view->setOnClick(owner.makeWatcher(),
                     std::make_shared<gui::PitchHeatmap::ClickCallback>(
                         [&](const std::vector<std::reference_wrapper<const gui::PitchDataPoint>>& near) {
                             ++calls;
                             for (const auto& p : near) got.push_back(p.get().position);
                         }));
    // Presses come in whole pixels: the point sits on one.
    const Vec2f at{300, 200};
    view->setPoints({point(view->toPitch(at - view->cachedPosition)), point({0.2f, 0.2f})});
    EXPECT_TRUE(press(at + Vec2f{19, 0}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(view->toWidget(got[0]).x + view->cachedPosition.x, 300.0f, 1e-3);
    EXPECT_FALSE(press(at + Vec2f{0, 21}));
    EXPECT_EQ(calls, 1);
    owner.cancelAll();
    EXPECT_FALSE(press(at));
    EXPECT_EQ(calls, 1);
}

TEST_F(HeatmapView, DrawsThePictureOverTheFullImageAndRegeneratesOnlyWhenTold) {
    view->setPoints({point({0.7f, 0.5f})});
    charts_test::RecordingCanvas canvas;
    const Vec2f origin = view->cachedPosition;
    view->drawOverlay(canvas, origin, {-100, -100});
    ASSERT_EQ(canvas.uploads.size(), 1u);
    EXPECT_EQ(canvas.uploads[0].x, 256u);
    EXPECT_FALSE(view->isDirty());
    auto textures = canvas.of("texture");
    ASSERT_EQ(textures.size(), 1u);
    const auto full = view->fullImageRect(origin);
    EXPECT_FLOAT_EQ(textures[0].points[0].x, full.position.x);
    EXPECT_FLOAT_EQ(textures[0].points[1].x, full.size.x);
    EXPECT_EQ(canvas.depth, 0);

    // A new window stretches the same picture; new points make a new one.
    view->setWindow({0.5f, 0.0f}, {0.5f, 1.0f});
    view->drawOverlay(canvas, origin, {-100, -100});
    EXPECT_EQ(canvas.uploads.size(), 1u);
    view->setPoints({point({0.3f, 0.5f})});
    view->drawOverlay(canvas, origin, {-100, -100});
    EXPECT_EQ(canvas.uploads.size(), 2u);
    EXPECT_FALSE(canvas.nonFinite);
}

TEST_F(HeatmapView, VerticalViewTurnsThePictureAndHoverMarksNearbyPoints) {
    view->setVertical(true);
    frame();
    view->setPoints({point({0.7f, 0.5f})});
    charts_test::RecordingCanvas canvas;
    const Vec2f origin = view->cachedPosition;
    view->drawOverlay(canvas, origin, view->toWidget({0.7f, 0.5f}) + Vec2f{5, 5});
    auto textures = canvas.of("texture");
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_FLOAT_EQ(textures[0].angle, std::numbers::pi_v<float> / 2);
    const auto full = view->fullImageRect(origin);
    EXPECT_FLOAT_EQ(textures[0].points[0].x, full.position.x + full.size.x);
    EXPECT_FLOAT_EQ(textures[0].points[1].x, full.size.y);
    EXPECT_EQ(canvas.of("dot").size(), 1u);
}

TEST_F(HeatmapView, EmptyOrTinyViewsDrawNothingBroken) {
    charts_test::RecordingCanvas canvas;
    view->drawOverlay(canvas, view->cachedPosition, {0, 0});
    EXPECT_TRUE(canvas.uploads.empty());
    view->setPoints({point({0.7f, 0.5f})});
    view->setRect({0, 0}, {9, 9});
    frame();
    view->drawOverlay(canvas, view->cachedPosition, {0, 0});
    view->setRect({0, 0}, {30, 20});
    frame();
    view->drawOverlay(canvas, view->cachedPosition, {0, 0});
    EXPECT_FALSE(canvas.nonFinite);
    EXPECT_EQ(canvas.depth, 0);
}

}  // namespace
