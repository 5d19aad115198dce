// The histogram's and the radar chart's mappings, their drawing, and data without extent.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/charts/histogram_view.h"
#include "gui/charts/radar_chart_view.h"
#include "gui/gui_test_support.h"
#include "recording_canvas.h"

namespace {

class Charts : public gui_test::RootFixture {
protected:
    Shared<gui::HistogramView> histogram(Vec2f size) {
        auto h = gui::makeChild<gui::HistogramView>(*root);
        h->setRect({0, 0}, size);
        return h;
    }
    Shared<gui::RadarChartView> radar(Vec2f size) {
        auto r = gui::makeChild<gui::RadarChartView>(*root);
        r->setRect({0, 0}, size);
        return r;
    }
};

TEST_F(Charts, HistogramMapsTimesAcrossAndValuesDownThePlot) {
    auto h = histogram({468, 356});
    h->setXValues({0, 300, 600});
    h->addSeries({4, 8, 2}, "Shots", {1, 0, 0, 1});
    const Vec4f b = h->dataBounds();
    EXPECT_EQ(b, (Vec4f{0, 8, 600, -6}));
    const auto l = h->layoutAt({10, 20});
    ASSERT_TRUE(l);
    EXPECT_FLOAT_EQ(l->screenX(0), 62.0f);
    EXPECT_FLOAT_EQ(l->screenX(600), 62.0f + 400.0f);
    EXPECT_FLOAT_EQ(l->screenY(8), 36.0f);
    EXPECT_FLOAT_EQ(l->screenY(2), 36.0f + 300.0f);

    charts_test::RecordingCanvas canvas;
    h->drawOn(canvas, {10, 20}, {-100, -100});
    std::vector<charts_test::RecordingCanvas::Call> bars;
    for (const auto& c : canvas.of("rect")) {
        if (c.color.x == 1.0f && c.color.w == 0.5f) bars.push_back(c);
    }
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0].points[0].y, l->screenY(4));
    EXPECT_FLOAT_EQ(bars[1].points[0].x, l->screenX(300));
    EXPECT_FLOAT_EQ(bars[1].points[0].y, 36.0f);
    EXPECT_FLOAT_EQ(bars[1].points[1].y, 300.0f);
    const auto texts = canvas.texts();
    EXPECT_EQ(texts.front(), "0:00");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10:00"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "8.00"), texts.end());
}

TEST_F(Charts, HistogramHoverReadsOutTheInterval) {
    auto h = histogram({468, 356});
    h->setXValues({0, 300, 600});
    h->addSeries({4, 8, 2}, "Shots", {1, 0, 0, 1});
    h->addSeries({1, 2, 3}, "Goals", {0, 1, 0, 1});
    charts_test::RecordingCanvas canvas;
    h->drawOn(canvas, {0, 0}, {100, 150});
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0:00 - 5:00"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Goals"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "4"), texts.end());

    // No read-out in a narrow widget; lines mode marks the nearer position of every series.
    h->setRect({0, 0}, {200, 356});
    charts_test::RecordingCanvas narrow;
    h->drawOn(narrow, {0, 0}, {60, 150});
    const auto narrowTexts = narrow.texts();
    EXPECT_EQ(std::find(narrowTexts.begin(), narrowTexts.end(), "Goals"), narrowTexts.end());
    h->mode = 0;
    charts_test::RecordingCanvas lines;
    h->drawOn(lines, {0, 0}, {60, 150});
    EXPECT_EQ(lines.of("dot").size(), 2u);
    EXPECT_EQ(lines.of("line").size(), 4u);
}

TEST_F(Charts, HistogramWithoutExtentDrawsAxesOnly) {
    auto h = histogram({468, 356});
    EXPECT_TRUE(std::isinf(h->dataBounds().x));
    struct Case {
        std::vector<float> x;
        std::vector<float> values;
        bool series;
    };
    const Case cases[] = {{{}, {}, false}, {{0, 300}, {}, false}, {{120}, {5}, true},
                          {{0, 300, 600}, {3, 3, 3}, true}, {{}, {1, 2}, true}};
    for (const Case& c : cases) {
        h->setXValues(c.x);
        if (c.series) h->addSeries(c.values, "Passes", {0, 0, 1, 1});
        charts_test::RecordingCanvas canvas;
        h->drawOn(canvas, {0, 0}, {200, 150});
        EXPECT_FALSE(canvas.nonFinite) << c.x.size() << " " << c.values.size();
        EXPECT_GE(canvas.of("rect").size(), 3u);
        EXPECT_EQ(canvas.depth, 0);
    }
    // Too small for a plot: the background alone.
    h->setRect({0, 0}, {60, 356});
    h->setXValues({0, 300});
    h->addSeries({1, 2}, "Passes", {0, 0, 1, 1});
    charts_test::RecordingCanvas tiny;
    h->drawOn(tiny, {0, 0}, {30, 30});
    EXPECT_EQ(tiny.of("rect").size(), 1u);
}

TEST_F(Charts, RadarPlacesValuesAlongClockwiseAxesFromTheTop) {
    auto r = radar({300, 400});
    r->spokeCount = 3;
    r->setAxisNames({"Speed", "Power", "Stamina"});
    r->addSeries(std::vector<float>{1, 2, 3}, {1, 0, 0, 1});
    const auto g = r->geometryAt({0, 0});
    EXPECT_EQ(g.side, 300.0f);
    EXPECT_EQ(g.maxValue, 3.0f);
    const auto outline = r->outline(g, 0);
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_NEAR(outline[0].x, 0.0f, 1e-4);
    EXPECT_NEAR(outline[0].y, -40.0f, 1e-4);
    EXPECT_NEAR(std::hypot(outline[2].x, outline[2].y), 120.0f, 1e-3);
    EXPECT_GT(outline[1].x, 0.0f);
    EXPECT_EQ(outline[3], outline[0]);

    charts_test::RecordingCanvas canvas;
    r->drawOn(canvas, {0, 0});
    const auto texts = canvas.of("text");
    // Names: axes 1, 2 and then 0 again (the wrap-around); ring values 1, 2, 2, 3 ("{:.0f}").
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0].text, "Power");
    EXPECT_EQ(texts[2].text, "Speed");
    // The label of the axis pointing up is centred above the ring.
    EXPECT_NEAR(texts[2].points[0].x, std::round(150.0f - 2.5f * 7.0f), 1.0f);
    EXPECT_LT(texts[2].points[0].y, 200.0f - 120.0f - 8.0f);
    // The axis on the left is right-aligned against it.
    EXPECT_LT(texts[1].points[0].x + 7.0f * 7, 150.0f);
    EXPECT_EQ(texts[3].text, "1");
    EXPECT_EQ(texts[6].text, "3");
    EXPECT_FALSE(canvas.nonFinite);
}

TEST_F(Charts, RadarWithoutPositiveValuesStaysInsideTheRings) {
    auto r = radar({300, 300});
    charts_test::RecordingCanvas empty;
    r->drawOn(empty, {0, 0});
    EXPECT_FALSE(empty.nonFinite);
    EXPECT_TRUE(empty.texts().empty());

    r->addSeries(std::vector<float>{0, 0, 0}, {1, 0, 0, 1});
    r->addSeries(std::vector<float>{}, {0, 1, 0, 1});
    r->spokeCount = 3;
    charts_test::RecordingCanvas zeros;
    r->drawOn(zeros, {0, 0});
    EXPECT_FALSE(zeros.nonFinite);

    r->clear();
    r->addSeries(std::vector<float>{-2, -1, -1}, {1, 0, 0, 1});
    const auto g = r->geometryAt({0, 0});
    EXPECT_EQ(g.maxValue, 0.0f);
    const auto outline = r->outline(g, 0);
    // Negative values lie on the far side of the centre, at most on the outer ring.
    EXPECT_NEAR(outline[0].y, 120.0f, 1e-3);
    EXPECT_NEAR(std::hypot(outline[1].x, outline[1].y), 60.0f, 1e-3);
}

}  // namespace
