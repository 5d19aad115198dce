// The pie chart's slice angles, ring geometry and slice picking with its reversed index.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gui/charts/piechart.h"
#include "gui/support/synthetic_events.h"
#include "recording_canvas.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

class PieChart : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        pie = gui::makeChild<gui::Piechart>(*root);
        pie->setRect({100, 50}, {200, 200});
        for (float v : {1.0f, 1.0f, 2.0f}) pie->addSlice({0.2f * v, 0.5f, 0.8f, 1.0f}, v);
        pie->setOnClick(owner, [this](u32 index, gui::Piechart& chart) {
            EXPECT_EQ(&chart, pie.get());
            picked.push_back(static_cast<int>(index));
            return answer;
        });
        frame();
    }
    // The window point at an angle (clockwise from 12 o'clock) and a fraction of the radius.
    Vec2f at(float angle, float radius) const {
        const Vec2f c{200, 150};
        return c + Vec2f{std::sin(angle), -std::cos(angle)} * (radius * 100.0f);
    }

    Shared<gui::Piechart> pie;
    WatcherMaster owner;
    std::vector<int> picked;
    bool answer = true;
};

TEST_F(PieChart, AnglesShareTheTurnInSliceOrder) {
    const auto angles = pie->sliceAngles();
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_FLOAT_EQ(angles[0].first, 0.0f);
    EXPECT_NEAR(angles[0].second, Pi / 2, 1e-6);
    EXPECT_NEAR(angles[1].second, Pi, 1e-6);
    EXPECT_NEAR(angles[2].second, 2 * Pi, 1e-5);
    EXPECT_NEAR(gui::Piechart::angleAbout({200, 100}, {100, 100}), Pi / 2, 1e-6);
    EXPECT_NEAR(gui::Piechart::angleAbout({100, 99}, {100, 100}), 0.0f, 1e-6);
}

TEST_F(PieChart, ClicksCallBackWithTheIndexCountedFromTheEnd) {
    EXPECT_TRUE(press(at(0.05f, 0.5f)));
    EXPECT_TRUE(press(at(2 * Pi - 0.05f, 0.5f)));
    // In the hole, towards the second slice.
    EXPECT_TRUE(press(at(0.75f * Pi, 0.2f)));
    EXPECT_EQ(picked, (std::vector<int>{2, 0, 1}));
    // The callback's answer is the event's.
    answer = false;
    EXPECT_FALSE(press(at(0.05f, 0.5f)));
    EXPECT_EQ(picked.size(), 4u);
}

TEST_F(PieChart, ClicksThatHitNothing) {
    // The outer part of the ring, a boundary, the right button, a cancelled watcher.
    EXPECT_FALSE(press(at(0.3f, 0.8f)));
    EXPECT_FALSE(press(at(0.3f, 0.95f)));
    EXPECT_FALSE(press(at(Pi, 0.5f)));
    EXPECT_FALSE(press(at(0.3f, 0.5f), MouseButton::Right));
    owner.cancelAll();
    EXPECT_FALSE(press(at(0.3f, 0.5f)));
    EXPECT_TRUE(picked.empty());
}

TEST_F(PieChart, ValuesAddingUpToZeroGiveNoSlices) {
    pie->clearSlices();
    pie->addSlice({1, 0, 0, 1}, 0.0f);
    pie->addSlice({0, 1, 0, 1}, 0.0f);
    for (const auto& [start, end] : pie->sliceAngles()) {
        EXPECT_EQ(start, 0.0f);
        EXPECT_EQ(end, 0.0f);
    }
    EXPECT_FALSE(press(at(0.3f, 0.5f)));
    EXPECT_TRUE(picked.empty());
    // Drawn as the grey ring of an empty chart.
    const auto shapes = pie->buildShapes({0, 0}, pie->cachedPosition);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].color.x, gui::Piechart::EmptyColor.x);
}

TEST_F(PieChart, MotionMarksTheChartForARebuildAndHoverLightensTheSlice) {
    charts_test::RecordingCanvas canvas;
    pie->drawOn(canvas, pie->cachedPosition, {0, 0});
    EXPECT_FALSE(pie->isDirty());
    EXPECT_FALSE(hover({0, 0}));
    EXPECT_TRUE(pie->isDirty());
    EXPECT_TRUE(picked.empty());

    const auto plain = pie->buildShapes({0, 0}, pie->cachedPosition);
    const auto hovered = pie->buildShapes(at(0.3f, 0.5f), pie->cachedPosition);
    EXPECT_GT(hovered[0].color.x, plain[0].color.x);
    EXPECT_EQ(hovered[1].color.x, plain[1].color.x);
}

TEST_F(PieChart, RingGeometry) {
    pie->clearSlices();
    const auto empty = pie->buildShapes({0, 0}, pie->cachedPosition);
    ASSERT_EQ(empty.size(), 1u);
    // A full turn has 65 steps of two triangles.
    EXPECT_EQ(empty[0].triangles.size(), 65u * 6u);
    for (const Vec2f p : empty[0].triangles) {
        const float r = std::hypot(p.x, p.y);
        EXPECT_TRUE(std::abs(r - 0.4f) < 1e-5 || std::abs(r - 0.8f) < 1e-5);
    }
    // A slice of value 0 is skipped; the others keep their ranges.
    pie->addSlice({1, 0, 0, 1}, 1.0f);
    pie->addSlice({0, 1, 0, 1}, 0.0f);
    pie->addSlice({0, 0, 1, 1}, 1.0f);
    const auto shapes = pie->buildShapes({0, 0}, pie->cachedPosition);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1].color.z, 1.0f);
    EXPECT_NEAR(shapes[1].triangles[0].x, 0.0f, 1e-5);
    EXPECT_NEAR(shapes[1].triangles[0].y, 0.4f, 1e-5);
}

}  // namespace
