// The chart widgets drawn with fixed data into one picture (charts.png): the pitch heatmap,
// zones and points views, the pie chart, the histogram as bars and as lines, the radar chart, the
// bar chart and the points view turned upright with a window onto the pitch.

#include <gtest/gtest.h>

#include <cmath>

#include "gui/charts/bar_chart_view_stand_in.h"
#include "gui/charts/histogram_view.h"
#include "gui/charts/piechart.h"
#include "gui/charts/pitch_heatmap.h"
#include "gui/charts/pitch_points_view.h"
#include "gui/charts/pitch_zones_view.h"
#include "gui/charts/radar_chart_view.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "visual/pitch/pitch.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

constexpr float CellW = 320.0f;
constexpr float CellH = 260.0f;
constexpr float Gap = 8.0f;

gui::PitchDataPoint located(Vec2f at, int kind, Vec4f color, std::optional<Vec2f> end = std::nullopt) {
    gui::PitchDataPoint p;
    p.position = at;
    p.endPosition = end;
    p.locationKind = kind;
    p.color = color;
    return p;
}

// A fixed spread of points: a cluster in front of the right goal and a few elsewhere.
std::vector<gui::PitchDataPoint> shots() {
    std::vector<gui::PitchDataPoint> points;
    for (int i = 0; i < 14; ++i) {
        const float a = 0.9f * static_cast<float>(i);
        points.push_back(located({1.38f + 0.05f * std::cos(a) * (i % 3), 0.5f + 0.07f * std::sin(a) * (i % 4)}, 0,
                                 {1, 0.3f, 0.2f, 1}));
    }
    points.push_back(located({0.4f, 0.3f}, 0, {1, 1, 1, 1}));
    points.push_back(located({0.8f, 0.75f}, 0, {1, 1, 1, 1}));
    points.push_back(located({1.1f, 0.2f}, 0, {1, 1, 1, 1}));
    return points;
}

class ChartsRender : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        root->setAnimationsDisabled(true);
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = gui::makeChild<gui::Offscreen>(*root, target.get());
        offscreen->setFixedWidth(static_cast<u32>(3 * CellW));
        offscreen->setFixedHeight(static_cast<u32>(3 * CellH));
        offscreen->setClearColor({0.12f, 0.13f, 0.16f, 1});
    }
    void TearDown() override {
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }

    template <class T, class... Args>
    Shared<T> inCell(int column, int row, Args&&... args) {
        auto chart = gui::makeChild<T>(*offscreen, std::forward<Args>(args)...);
        chart->setRect({CellW * column + Gap / 2, CellH * row + Gap / 2}, {CellW - Gap, CellH - Gap});
        return chart;
    }

    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
};

TEST_F(ChartsRender, EveryChartWithFixedData) {
    // The shipped football pitch, with its outline picture and zone grid.
    auto pitch = std::make_shared<visual::Pitch>();
    ASSERT_TRUE(visual::Pitch::loadFrom(*pitch, nullptr, visual::PitchRef::fromText("football_105_68.json")));

    auto heatmap = inCell<gui::PitchHeatmap>(0, 0, pitch);
    heatmap->setPoints(shots());
    heatmap->setIntensity(0.58f / 0.58f * 1.7182817f + 1.01f);
    heatmap->setColors({0, 0, 1, 1}, {1, 0, 0, 1});

    auto zones = inCell<gui::PitchZonesView>(1, 0, pitch);
    zones->setPoints(shots());

    auto points = inCell<gui::PitchPointsView>(2, 0, pitch);
    points->setPoints({located({0.3f, 0.3f}, 3, {1, 0.85f, 0.2f, 1}, Vec2f{0.7f, 0.45f}),
                       located({0.5f, 0.8f}, 2, {0.3f, 0.8f, 1, 1}, Vec2f{0.9f, 0.65f}),
                       located({1.2f, 0.5f}, 0, {1, 0.3f, 0.3f, 1}), located({1.0f, 0.25f}, 1, {1, 1, 1, 1}),
                       located({0.2f, 0.6f}, 4, {0.6f, 1, 0.4f, 1}), located({1.35f, 0.8f}, 6, {0.9f, 0.5f, 1, 1})});

    auto pie = inCell<gui::Piechart>(0, 1);
    const Vec4f pieColors[] = {
        {0.95f, 0.4f, 0.3f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.95f, 0.8f, 0.25f, 1}, {0.45f, 0.85f, 0.45f, 1}};
    const float pieValues[] = {1, 1, 2, 3};
    for (int i = 0; i < 4; ++i) pie->addSlice(pieColors[i], pieValues[i]);

    auto bars = inCell<gui::HistogramView>(1, 1);
    bars->setXValues({0, 300, 600, 900, 1200, 1500, 1800});
    bars->addSeries({2, 5, 3, 7, 4, 6, 0}, "Shots", {0.95f, 0.45f, 0.3f, 1});
    bars->addSeries({1, 2, 2, 3, 1, 4, 0}, "On target", {0.3f, 0.7f, 0.95f, 1});
    bars->showHover = false;

    auto lines = inCell<gui::HistogramView>(2, 1);
    lines->setXValues({0, 300, 600, 900, 1200, 1500, 1800});
    lines->addSeries({40, 55, 48, 62, 58, 51, 47}, "Possession", {0.45f, 0.9f, 0.45f, 1});
    lines->addSeries({60, 45, 52, 38, 42, 49, 53}, "Opponent", {0.95f, 0.8f, 0.25f, 1});
    lines->mode = 0;
    lines->showHover = false;
    lines->backgroundColor = {0.06f, 0.07f, 0.09f, 1};

    auto radar = inCell<gui::RadarChartView>(0, 2);
    radar->setAxisNames({"Passes", "Shots", "Duels", "Tackles", "Crosses"});
    radar->spokeCount = 5;
    radar->addSeries(std::vector<float>{80, 40, 60, 30, 50}, {0.3f, 0.7f, 0.95f, 1});
    radar->addSeries(std::vector<float>{50, 70, 40, 60, 20}, {0.95f, 0.45f, 0.3f, 1});

    auto barChart = inCell<gui::BarChartView>(1, 2);
    barChart->addSeries({12, 7, 9}, {0.3f, 0.7f, 0.95f, 1});
    barChart->addSeries({8, 11, 4}, {0.95f, 0.45f, 0.3f, 1});
    barChart->setGroupLabels({"1st half", "2nd half", "Extra"});

    auto upright = inCell<gui::PitchPointsView>(2, 2, pitch);
    upright->setVertical(true);
    upright->setPoints(shots());

    offscreen->render();
    upright->setWindow({0.5f, 0.0f}, {0.5f, 1.0f});
    const Pixels pixels = renderOffscreen(*offscreen, *target);
    pixels.savePng("charts.png");

    auto at = [&](int column, int row, Vec2f local) {
        return pixels.at(static_cast<int>(CellW * column + Gap / 2 + local.x),
                         static_cast<int>(CellH * row + Gap / 2 + local.y));
    };
    // The heatmap is hottest (red) in the cluster and faintly blue far from every point.
    const Vec2f hot = heatmap->toWidget({1.38f, 0.5f});
    const Rgba hotPixel = at(0, 0, hot);
    EXPECT_GT(hotPixel.r, 150);
    EXPECT_LT(hotPixel.b, 100);
    // The zone of the cluster takes the full colour over the grass: the cluster lies on the
    // football grid's middle row line, so one of the two zones beside it holds the most points.
    const Rgba above = at(1, 0, zones->toWidget({1.33f, 0.45f}));
    const Rgba below = at(1, 0, zones->toWidget({1.33f, 0.55f}));
    const Rgba zonePixel = above.r > below.r ? above : below;
    EXPECT_GT(zonePixel.r, 200);
    EXPECT_LT(zonePixel.g, 150);
    // Pie: the first slice runs from 12 to 3 o'clock... of a total of 7, so up to about 51°.
    const Rgba firstSlice = at(0, 1, {(CellW - Gap) / 2 + 40, (CellH - Gap) / 2 - 70});
    EXPECT_GT(firstSlice.r, 200);
    EXPECT_LT(firstSlice.b, 120);
    const Rgba hole = at(0, 1, {(CellW - Gap) / 2, (CellH - Gap) / 2});
    EXPECT_LT(hole.r, 60);
    // The histogram's fourth bar (value 7, the highest) reaches the top of the plot.
    const Rgba bar = at(1, 1, {52 + (CellW - Gap - 68) * 3.5f / 6.0f, 20});
    EXPECT_GT(bar.r, 100);
    // The bar chart's first series is blue.
    EXPECT_GT(at(1, 2, {70, (CellH - Gap) - 40}).b, 150);
}

// The markers up close: icons turned along their movements, the thin arrow's head, the dots.
TEST_F(ChartsRender, LocationMarkersUpClose) {
    offscreen->setFixedWidth(960);
    offscreen->setFixedHeight(640);
    auto points = gui::makeChild<gui::PitchPointsView>(*offscreen, std::make_shared<visual::Pitch>());
    points->setRect({0, 0}, {960, 640});
    points->setPoints({located({0.3f, 0.3f}, 3, {1, 0.85f, 0.2f, 1}, Vec2f{0.7f, 0.45f}),
                       located({0.5f, 0.8f}, 2, {0.3f, 0.8f, 1, 1}, Vec2f{0.9f, 0.65f}),
                       located({1.2f, 0.5f}, 0, {1, 0.3f, 0.3f, 1}), located({1.0f, 0.25f}, 1, {1, 1, 1, 1}),
                       located({0.2f, 0.6f}, 4, {0.6f, 1, 0.4f, 1}), located({1.35f, 0.8f}, 6, {0.9f, 0.5f, 1, 1}),
                       located({1.3f, 0.2f}, 5, {1, 1, 1, 1}, Vec2f{1.1f, 0.1f})});
    offscreen->render();
    const Pixels pixels = renderOffscreen(*offscreen, *target);
    pixels.savePng("charts_markers.png");
    // The square icon of the last-but-one point is wider than its 5-pixel dot.
    const Vec2f square = points->cachedPosition + points->toWidget({1.35f, 0.8f});
    const Rgba beside = pixels.at(static_cast<int>(square.x + 6), static_cast<int>(square.y));
    EXPECT_GT(beside.b, 200);
    EXPECT_LT(beside.g, 150);
}

}  // namespace
