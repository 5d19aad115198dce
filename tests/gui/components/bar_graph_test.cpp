// The bar graph's scale, slots, bar rectangles, clicks and hover text, headless.

#include <gtest/gtest.h>

#include "gui/components/bar_graph.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/tooltip.h"

namespace {

using gui::BarGraph;

class BarGraphTest : public gui_test::SyntheticEvents {
protected:
    // A graph of plot height 300 (upwards) at (0, 0).
    Shared<BarGraph> makeGraph() {
        auto graph = gui::makeChild<BarGraph>(*root);
        graph->setRect({0, 0}, {416, 356});
        frame();
        return graph;
    }

    // The centre of a bar as drawn last.
    static Vec2f centre(Vec4f r) { return {r.x + r.z * 0.5f, r.y + r.w * 0.5f}; }
};

TEST_F(BarGraphTest, StepAndAxisFollowTheLargestValue) {
    auto graph = makeGraph();
    ASSERT_FLOAT_EQ(graph->plotSize().y, 300.0f);
    struct Case {
        float largest, step, axis;
    };
    for (const Case c : {Case{7, 1, 10}, Case{100, 5, 100}, Case{1000, 125, 1250}, Case{0.2f, 1, 5}, Case{0, 1, 5},
                         Case{-3, 1, 5}}) {
        graph->clear();
        graph->addSeries({}, {1.0f, c.largest});
        EXPECT_FLOAT_EQ(graph->gridStep(), c.step) << c.largest;
        EXPECT_FLOAT_EQ(graph->axisMaximum(), c.axis) << c.largest;
    }
    // The axis is cached until the data change.
    graph->setValue(1, 0, 40);
    EXPECT_FLOAT_EQ(graph->axisMaximum(), 50.0f);  // step 5, majors of 25
}

TEST_F(BarGraphTest, SlotsAndBarsOfSeriesOfDifferentLengths) {
    auto graph = makeGraph();
    graph->addSeries({}, {10, 0, 5});
    graph->addSeries({}, {10});
    EXPECT_EQ(graph->slotCount(), 3u);
    const std::vector<BarGraph::BarHit> hits = graph->barHitRects();
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[3].series, 1u);
    EXPECT_EQ(hits[3].slot, 0u);
    EXPECT_FLOAT_EQ(hits[1].rect.w, 0.0f) << "a zero bar keeps its slot with no length";

    // Slot 0 of plot width 360 / 3 slots = 120; two series: t = 120 / 2 * 0.9 = 54, gap = 4.
    const Vec4f first = graph->barRect(0, 0);
    EXPECT_FLOAT_EQ(first.x, 48.0f + 4.0f);
    EXPECT_FLOAT_EQ(first.z, 54.0f);
    EXPECT_FLOAT_EQ(first.y + first.w, 308.0f);
    EXPECT_FLOAT_EQ(first.w, 300.0f);  // 10 of an axis of 10
    EXPECT_FLOAT_EQ(graph->barRect(1, 0).x, 48.0f + 4.0f + 54.0f + 4.0f);

    graph->horizontal = true;
    const Vec4f right = graph->barRect(0, 2);
    EXPECT_FLOAT_EQ(right.x, 8.0f + 96.0f);
    EXPECT_FLOAT_EQ(right.z, graph->plotSize().x * 0.5f);
}

TEST_F(BarGraphTest, ClearKeepsTheCategoryLabels) {
    auto graph = makeGraph();
    graph->setCategoryLabels({"A", "B"});
    graph->addSeries({}, {1, 2}, Vec4f{1, 0, 0, 1});
    graph->clear();
    EXPECT_EQ(graph->seriesCount(), 0u);
    EXPECT_TRUE(graph->seriesColors.empty());
    EXPECT_TRUE(graph->barHitRects().empty());
    frame();  // drawing a graph without series is fine
}

TEST_F(BarGraphTest, LeftPressOnABarCallsTheCallable) {
    auto graph = makeGraph();
    graph->addSeries({}, {4, 8});
    WatcherMaster owner;
    std::vector<std::pair<std::pair<u32, u32>, float>> calls;
    graph->setOnClick(owner, [&](std::pair<u32, u32> at, float value) {
        calls.emplace_back(at, value);
        return true;
    });
    const Vec2f bar = centre(graph->barRect(0, 1));
    EXPECT_TRUE(press(bar));
    release(bar);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, (std::pair<u32, u32>{0, 1}));
    EXPECT_FLOAT_EQ(calls[0].second, 8.0f);

    EXPECT_FALSE(press(bar, MouseButton::Right));
    EXPECT_FALSE(press({20, 20}));  // outside every bar
    owner.cancelAll();
    EXPECT_FALSE(press(bar));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BarGraphTest, HoverTextIsLabelAndValueCutAtACharacter) {
    auto graph = makeGraph();
    const std::string longLabel = std::string(60, 'x') + "\xC3\xA9\xC3\xA9";  // 60 + two two-byte letters
    graph->addSeries({std::string("Goals"), longLabel}, {3, 6});
    graph->valueFormat = 0;
    EXPECT_EQ(graph->tooltipText(0, 0), "Goals\n3");
    const std::string cut = graph->tooltipText(0, 1);
    EXPECT_LE(cut.size(), BarGraph::TooltipBytes);
    EXPECT_EQ(cut, std::string(60, 'x') + "\xC3\xA9");

    hover(centre(graph->barRect(0, 0)));
    EXPECT_TRUE(graph->tooltip().isShown());
    EXPECT_EQ(graph->tooltip().title(), "Goals\n3");
    hover({20, 20});
    EXPECT_FALSE(graph->tooltip().isShown());
}

TEST(CutAtCharacter, NeverSplitsASequence) {
    EXPECT_EQ(gui::cutAtCharacter("abc", 5), "abc");
    EXPECT_EQ(gui::cutAtCharacter("ab\xE2\x82\xAC", 4), "ab");  // the euro sign does not fit
    EXPECT_EQ(gui::cutAtCharacter("ab\xE2\x82\xAC", 5), "ab\xE2\x82\xAC");
}

}  // namespace
