// Rubber-band selection: the reported rectangles, the drag threshold, one report per drawn frame.

#include <gtest/gtest.h>

#include "gui/popups/popup_test_support.h"
#include "gui/widgets/rectangle_selection.h"

namespace {

struct Report {
    Vec4f rect;
    bool dragging;
    bool finished;
    friend bool operator==(const Report&, const Report&) = default;
};

class RectangleSelectionTest : public gui_test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        area = add(*root, {20, 20}, {300, 300});
        frame();
        gui::createRectangleSelection(selection, *area);
        selection.onSelect.connect(connection, [this](const Vec4f& r, const bool& d, const bool& f) {
            reports.push_back({r, d, f});
        });
    }
    void TearDown() override {
        selection.detach();
        area.reset();
        PopupFixture::TearDown();
    }

    gui::RectangleSelection selection;
    SignalConnection<Vec4f, bool, bool> connection;
    Shared<gui_test::TestWidget> area;
    std::vector<Report> reports;
};

TEST_F(RectangleSelectionTest, ADragReportsTheNormalisedRectangleAndEndsWithTheFinalReport) {
    press({100, 100});
    hover({40, 160});
    release({40, 160});
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), (Report{{40, 100, 60, 60}, false, true}));
    EXPECT_TRUE(reports.front().dragging);
    EXPECT_FALSE(selection.isSelecting());
}

TEST_F(RectangleSelectionTest, APressAndReleaseInPlaceReportsAnEmptyRectangleAndBordersAreInside) {
    clickAt({320, 50});
    EXPECT_EQ(reports, (std::vector<Report>{{{320, 50, 0, 0}, false, true}}));
    reports.clear();
    clickAt({330, 50});
    EXPECT_TRUE(reports.empty()) << "outside the widget";
    clickAt({100, 100}, MouseButton::Right);
    EXPECT_TRUE(reports.empty()) << "the right button selects nothing";
}

TEST_F(RectangleSelectionTest, TheThresholdNeedsMoreThanSixteenUnits) {
    selection.setUseDragThreshold(true);
    press({100, 100});
    hover({116, 100});
    EXPECT_FALSE(selection.isSelecting());
    release({116, 100});
    EXPECT_TRUE(reports.empty()) << "a release while armed reports nothing";
    // A press and a move of 16.01 units, driven by hand.
    press({100, 100});
    root->tick();
    send(gui::Event::pointer(gui::EventKind::MouseMove, 112, 112));
    EXPECT_TRUE(selection.isSelecting()) << "16.97 units away";
    release({112, 112});
}

TEST_F(RectangleSelectionTest, AtMostOneProgressReportPerDrawnFrame) {
    press({100, 100});
    for (int i = 1; i <= 4; ++i) {
        root->tick();
        send(gui::Event::pointer(gui::EventKind::MouseMove, 100 + i * 10, 100));
    }
    EXPECT_EQ(reports.size(), 1u);
    frame();
    root->tick();
    send(gui::Event::pointer(gui::EventKind::MouseMove, 170, 100));
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back().rect, (Vec4f{100, 100, 70, 0}));
    release({170, 110});
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_TRUE(reports.back().finished);
}

TEST_F(RectangleSelectionTest, DisablingStopsNewSelectionsAndDetachRemovesTheOverlay) {
    const std::size_t children = area->children.size();
    selection.setEnabled(false);
    clickAt({100, 100});
    EXPECT_TRUE(reports.empty());
    selection.detach();
    EXPECT_EQ(area->children.size(), children - 1);
}

}  // namespace
