// Zone dividers and counting, and the zones view's drawing and presses.

#include <gtest/gtest.h>

#include "gui/charts/pitch_zones.h"
#include "gui/charts/pitch_zones_view.h"
#include "visual/pitch/pitch.h"
#include "gui/support/synthetic_events.h"
#include "recording_canvas.h"

namespace {

TEST(PitchZones, DividerListsAreSortedAndCompletedToTheEnds) {
    struct Case {
        std::vector<float> given;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{}, {0.0f, 1.0f}},
        {{0.5f}, {0.0f, 0.5f, 1.0f}},
        {{0.0004f, 0.3f, 1.0005f}, {0.0004f, 0.3f, 1.0005f}},
        {{0.6f, 0.2f}, {0.0f, 0.2f, 0.6f, 1.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(gui::completeDividers(c.given), c.expected);
}

TEST(PitchZones, EveryPointIsCountedInExactlyOneZone) {
    const float aspect = 105.0f / 68.0f;
    const gui::ZoneGrid grid{gui::completeDividers({0.5f}), gui::completeDividers({0.5f})};
    // On the dividers, on the far edges and in the corners.
    const std::vector<Vec2f> points{{aspect / 2, 0.2f}, {aspect / 2, 0.5f}, {aspect, 1.0f},
                                    {0.0f, 0.0f},       {0.1f, 0.7f},       {aspect, 0.5f}};
    const std::vector<u64> counts = grid.count(points, aspect);
    ASSERT_EQ(counts.size(), 4u);
    u64 total = 0;
    for (u64 c : counts) total += c;
    EXPECT_EQ(total, points.size());
    // Rows outer, columns inner; a divider belongs to the zone that starts at it.
    EXPECT_EQ(counts[0], 1u);  // (0, 0)
    EXPECT_EQ(counts[1], 1u);  // (aspect / 2, 0.2)
    EXPECT_EQ(counts[2], 1u);  // (0.1, 0.7)
    EXPECT_EQ(counts[3], 3u);
    // Points off the pitch are in no zone.
    const std::vector<Vec2f> outside{{-0.1f, 0.5f}, {0.5f, 1.01f}};
    const std::vector<u64> none = grid.count(outside, aspect);
    EXPECT_EQ(none[0] + none[1] + none[2] + none[3], 0u);
}

TEST(PitchZones, ZoneColoursRiseThroughTheMiddleColourToTheFullOne) {
    using gui::PitchZonesView;
    const Vec4f full = PitchZonesView::zoneColor(1.0f, false);
    EXPECT_NEAR(full.x, PitchZonesView::FullColor.x, 1e-5);
    EXPECT_NEAR(full.w, 0.8f, 1e-5);
    const Vec4f middle = PitchZonesView::zoneColor(0.75f, false);
    EXPECT_NEAR(middle.y, PitchZonesView::MiddleColor.y, 1e-5);
    EXPECT_EQ(PitchZonesView::zoneColor(0.0f, false).w, 0.0f);
    EXPECT_GT(PitchZonesView::zoneColor(0.0f, true).w, 0.0f);
}

class ZonesView : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        view = gui::makeChild<gui::PitchZonesView>(*root, std::make_shared<visual::Pitch>());
        view->setRect({0, 0}, {640, 420});
        view->setRowDividers(std::vector<float>{});
        view->setColumnDividers(std::vector<float>{0.5f});
        frame();
    }
    static gui::PitchDataPoint point(Vec2f at) {
        gui::PitchDataPoint p;
        p.position = at;
        return p;
    }
    Shared<gui::PitchZonesView> view;
};

TEST_F(ZonesView, ZonesComeFromTheOverrideOrThePitchGrid) {
    EXPECT_EQ(view->zoneCount().x, 2u);
    EXPECT_EQ(view->zoneCount().y, 1u);
    view->setColumnDividers(std::nullopt);
    view->setRowDividers(std::nullopt);
    // A new pitch's grids: 0, 0.1666, 0.3333, 0.5, 0.6666, 0.8333 and 1 both ways.
    EXPECT_EQ(view->zoneCount().x, 6u);
    EXPECT_EQ(view->zoneCount().y, 6u);
    const Vec4f z = view->zoneRect(1, 2);
    EXPECT_NEAR(z.x, 0.1666f, 1e-6);
    EXPECT_NEAR(z.w, 0.5f - 0.3333f, 1e-6);
}

TEST_F(ZonesView, PressHandsOverThePointsOfThePressedZone) {
    const float aspect = 105.0f / 68.0f;
    view->setPoints({point({0.2f, 0.5f}), point({aspect / 2, 0.5f}), point({1.4f, 0.1f})});
    WatcherMaster owner;
    std::vector<std::vector<float>> calls;
    view->setOnClick(owner.makeWatcher(),
                     std::make_shared<gui::PitchZonesView::ClickCallback>(
                         [&](const std::vector<std::reference_wrapper<const gui::PitchDataPoint>>& in) {
                             calls.emplace_back();
                             for (const auto& p : in) calls.back().push_back(p.get().position.x);
                         }));
    const auto left = view->zoneScreenRect(0, 0);
    const auto right = view->zoneScreenRect(1, 0);
    EXPECT_TRUE(press(left.position + left.size * 0.5f));
    EXPECT_TRUE(press(right.position + right.size * 0.5f));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<float>{0.2f}));
    EXPECT_EQ(calls[1].size(), 2u);

    // A press on the divider goes to the first zone that contains it.
    EXPECT_TRUE(press({right.position.x, right.position.y + 10.0f}));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], (std::vector<float>{0.2f}));

    // Outside the pitch, nothing; a zone without points is still handed over (empty).
    EXPECT_FALSE(press({1, 1}));
    view->setPoints({});
    EXPECT_TRUE(press(left.position + left.size * 0.5f));
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[3].empty());
}

TEST_F(ZonesView, DrawingWritesCountsAndDividersAndLeavesEmptyZonesClear) {
    charts_test::RecordingCanvas empty;
    view->drawOverlay(empty, view->cachedPosition, {-50, -50});
    auto fills = empty.of("rect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color.w, 0.0f);
    EXPECT_TRUE(empty.texts().empty());
    EXPECT_EQ(empty.of("line").size(), 1u);

    view->setPoints({point({0.2f, 0.5f}), point({1.2f, 0.5f}), point({1.3f, 0.5f})});
    charts_test::RecordingCanvas canvas;
    view->drawOverlay(canvas, view->cachedPosition, {-50, -50});
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"1", "2"}));
    fills = canvas.of("rect");
    EXPECT_NEAR(fills[1].color.x, gui::PitchZonesView::FullColor.x, 1e-5);
    EXPECT_FALSE(canvas.nonFinite);
    EXPECT_EQ(canvas.depth, 0);
}

}  // namespace
