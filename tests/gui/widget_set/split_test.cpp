// The split: pane rectangles from the requested position, dragging with its bounds and its
// once-per-frame throttle, the grab strip, and the hover with its cursor.

#include <gtest/gtest.h>

#include <cmath>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/split.h"
#include "util/signal.h"

namespace {

using gui::Split;

class SplitTest : public gui_test::SyntheticEvents {
protected:
    static constexpr Vec2f Origin{50.0f, 40.0f};

    Shared<Split> makeSplit(Vec2f size, bool vertical = false) {
        auto split = gui::makeChild<Split>(*root, gui::SplitMode::Manual);
        if (vertical) split->setVertical();
        split->setRect(Origin, size);
        split->splitPosChanged.connect(changed, [this] { ++changes; });
        return split;
    }

    // Lays out and draws, so that positions and the effective split position are current.
    void settle() { frame(); }

    SignalConnection<> changed;
    int changes = 0;
};

struct LayoutRow {
    const char* name;
    bool relative;
    bool fromEnd;
    float requested;
    float extent;
    bool firstVisible;
    bool secondVisible;
    float firstWidth;   // the first pane's extent
    float secondX;      // where the second pane starts
    float secondWidth;  // and its extent
};

TEST_F(SplitTest, PanesFollowTheRequestedPosition) {
    const LayoutRow rows[] = {
        {"pixels", false, false, 250, 500, true, true, 250, 250, 250},
        {"fraction", true, false, 0.25f, 400, true, true, 100, 100, 300},
        {"pixels from the end", false, true, -200, 900, true, true, 700, 700, 200},
        {"fraction from the end", true, true, -0.3f, 1000, true, true, 700, 700, 300},
        {"beyond the extent", false, false, 650, 500, true, true, 500, 500, 0},
        {"negative", false, false, -40, 500, true, true, 0, 0, 500},
        {"second hidden", false, false, 100, 500, true, false, 500, 0, 0},
        {"first hidden", false, false, 100, 500, false, true, 0, 0, 500},
        {"both hidden", false, false, 100, 500, false, false, 0, 0, 500},
    };
    for (const LayoutRow& row : rows) {
        auto split = makeSplit({row.extent, 80});
        split->setFromEnd(row.fromEnd);
        row.relative ? split->setSplitPosPercent(row.requested) : split->setSplitPos(row.requested);
        split->setFirstVisible(row.firstVisible);
        split->setSecondVisible(row.secondVisible);
        settle();
        const auto first = split->getFirst();
        const auto second = split->getSecond();
        EXPECT_EQ(first->dimensions.x, row.firstWidth) << row.name;
        EXPECT_EQ(first->dimensions.y, row.firstVisible ? 80 : 0) << row.name;
        EXPECT_EQ(second->position.x, row.secondX) << row.name;
        EXPECT_EQ(second->dimensions.x, row.secondWidth) << row.name;
        EXPECT_EQ(second->position.y, 0) << row.name;
        split->removeFromParent();
    }
}

TEST_F(SplitTest, FromTheEndKeepsItsDistanceWhenTheSplitGrows) {
    auto split = makeSplit({900, 80});
    split->setFromEnd(true);
    split->setSplitPos(-200);
    settle();
    EXPECT_EQ(split->getSplitPosPixels(), 700);
    split->setDimensions({1200, 80});
    settle();
    EXPECT_EQ(split->getSplitPosPixels(), 1000);
    EXPECT_EQ(split->getSecond()->position.x, 1000);
    EXPECT_EQ(split->getSecond()->dimensions.x, 200);
}

TEST_F(SplitTest, FractionAndPixelsConvertThroughTheExtent) {
    auto split = makeSplit({400, 80});
    split->setSplitPos(100);
    settle();
    EXPECT_FLOAT_EQ(split->getSplitPosFraction(), 0.25f);
    bool known = false;
    EXPECT_EQ(split->getSplitPos(&known), 100);
    EXPECT_TRUE(known);
    split->setSplitPosPercent(0.75f);
    settle();
    EXPECT_EQ(split->getSplitPosPixels(), 300);
    EXPECT_FLOAT_EQ(split->getSplitPos(), 0.75f);
    EXPECT_EQ(split->pixelsToFraction(100), 0.25f);
    EXPECT_EQ(split->fractionToPixels(0.5f), 200);
}

TEST_F(SplitTest, PanesSnapToThePixelGrid) {
    root->setScale(2.0f);
    auto split = makeSplit({301, 80});
    split->setSplitPosPercent(1.0f / 3.0f);
    settle();
    // 100.333… becomes 100.5 at two pixels per unit.
    EXPECT_EQ(split->getFirst()->dimensions.x, 100.5f);
    EXPECT_EQ(split->getSecond()->position.x, 100.5f);
}

TEST_F(SplitTest, AModeOrValueChangeEmitsOnceAndBeforeTheLayout) {
    auto split = makeSplit({400, 80});
    split->setSplitPosPercent(0.25f);
    settle();
    changes = 0;
    float seenDuringEmission = -1.0f;
    SignalConnection<> reader;
    split->splitPosChanged.connect(reader, [&] { seenDuringEmission = split->getSplitPos(); });
    split->setSplitPos(300);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(split->isRelative());
    // The listener still sees the position of the last layout.
    EXPECT_FLOAT_EQ(seenDuringEmission, 0.25f);
    split->setSplitPos(300);
    EXPECT_EQ(changes, 1);
    split->setSplitPos(std::nanf(""));
    EXPECT_EQ(changes, 2);
    // A NaN request lays out at the start rather than spreading into the panes.
    settle();
    EXPECT_EQ(split->getFirst()->dimensions.x, 0);
}

struct DragRow {
    const char* name;
    bool vertical;
    bool relative;
    std::optional<float> minimum;
    float to;  // pointer coordinate along the axis, from the split's start
    float expected;
};

TEST_F(SplitTest, DraggingStopsShortOfTheEnds) {
    const DragRow rows[] = {
        {"pixels, near the start", false, false, {}, 3, 16},
        {"pixels, near the end", false, false, {}, 499, 484},
        {"pixels, free", false, false, {}, 320, 320},
        {"pixels, below the minimum", false, false, 100.0f, 50, 100},
        {"fraction, near the start", false, true, {}, 3, 0.05f},
        {"fraction, near the end", false, true, {}, 499, 0.95f},
        {"fraction, free", false, true, {}, 100, 0.2f},
        {"fraction, below the minimum", false, true, 0.3f, 100, 0.3f},
        {"vertical pixels, near the end", true, false, {}, 299, 284},
        {"vertical fraction", true, true, {}, 90, 0.3f},
    };
    for (const DragRow& row : rows) {
        const Vec2f size = row.vertical ? Vec2f{200, 300} : Vec2f{500, 200};
        auto split = makeSplit(size, row.vertical);
        split->setResizable(true);
        split->setMinSplitPos(row.minimum);
        row.relative ? split->setSplitPosPercent(0.5f) : split->setSplitPos(row.vertical ? 150.0f : 250.0f);
        settle();
        const float divider = split->getSplitPosPixels();
        const Vec2f from = Origin + (row.vertical ? Vec2f{30, divider} : Vec2f{divider, 30});
        const Vec2f to = Origin + (row.vertical ? Vec2f{30, row.to} : Vec2f{row.to, 30});
        EXPECT_TRUE(press(from)) << row.name;
        EXPECT_TRUE(split->isDragging()) << row.name;
        hover(to);
        release(to);
        EXPECT_FALSE(split->isDragging()) << row.name;
        EXPECT_FLOAT_EQ(split->getRequestedSplitPos(), row.expected) << row.name;
        EXPECT_EQ(split->isRelative(), row.relative) << row.name;
        split->removeFromParent();
    }
}

TEST_F(SplitTest, DraggingFromTheEndStoresAnOffsetFromTheEnd) {
    auto split = makeSplit({900, 100});
    split->setResizable(true);
    split->setFromEnd(true);
    split->setSplitPos(-200);
    settle();
    press(Origin + Vec2f{700, 50});
    hover(Origin + Vec2f{600, 50});
    release(Origin + Vec2f{600, 50});
    EXPECT_EQ(split->getRequestedSplitPos(), -300);
    settle();
    EXPECT_EQ(split->getSplitPosPixels(), 600);
}

TEST_F(SplitTest, MotionUpdatesThePositionOncePerDrawnFrame) {
    auto split = makeSplit({500, 100});
    split->setResizable(true);
    split->setSplitPos(250);
    settle();
    press(Origin + Vec2f{250, 50});
    changes = 0;
    frame();
    EXPECT_TRUE(send(gui::Event::pointer(gui::EventKind::MouseMove, 50 + 200, 90)));
    EXPECT_TRUE(send(gui::Event::pointer(gui::EventKind::MouseMove, 50 + 150, 90)));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(split->getRequestedSplitPos(), 200);
    // The next frame takes the next motion.
    frame();
    root->tick();
    send(gui::Event::pointer(gui::EventKind::MouseMove, 50 + 150, 90));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(split->getRequestedSplitPos(), 150);
}

TEST_F(SplitTest, TheGrabStripIsWiderInTheMiddle) {
    auto split = makeSplit({500, 400});
    split->setResizable(true);
    split->setSplitPos(250);
    settle();
    const float d = Origin.x + 250;
    const float middle = Origin.y + 200;
    struct Probe {
        Vec2f at;
        bool inside;
    };
    const Probe probes[] = {
        {{d - 4, Origin.y + 20}, true},   // left edge included
        {{d + 3.9f, Origin.y + 20}, true},
        {{d + 4, Origin.y + 20}, false},  // right edge excluded
        {{d - 4.5f, Origin.y + 20}, false},
        {{d - 5, middle}, true},          // 10 wide within the middle 5 % (±10 here)
        {{d + 4.5f, middle + 9}, true},
        {{d + 4.5f, middle + 10}, false},
        {{d, Origin.y}, true},            // top edge included
        {{d, Origin.y + 400}, false},     // bottom edge excluded
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(split->inGrabStrip(probe.at), probe.inside) << probe.at.x << "," << probe.at.y;
}

TEST_F(SplitTest, HoveringTheDividerAnimatesAndHoldsTheResizeCursor) {
    auto split = makeSplit({500, 100});
    split->setResizable(true);
    split->setSplitPos(250);
    settle();
    EXPECT_EQ(split->hoverProgress(), 1.0f);
    // A hover move is not consumed.
    EXPECT_FALSE(hover(Origin + Vec2f{250, 50}));
    EXPECT_TRUE(split->isHovering());
    EXPECT_EQ(split->hoverProgress(), 0.0f);
    ASSERT_FALSE(window.cursor.expired());
    EXPECT_EQ(*window.cursor.lock(), Split::CursorResizeHorizontal);
    // The animation's values reach the split at draws.
    tick(5);
    frame();
    EXPECT_GT(split->hoverProgress(), 0.0f);
    tick(25);
    EXPECT_FLOAT_EQ(split->hoverProgress(), 1.0f);

    hover(Origin + Vec2f{100, 50});
    EXPECT_FALSE(split->isHovering());
    EXPECT_TRUE(window.cursor.expired());

    auto vertical = makeSplit({200, 300}, true);
    vertical->setResizable(true);
    vertical->setSplitPos(100);
    settle();
    hover(Origin + Vec2f{50, 100});
    ASSERT_FALSE(window.cursor.expired());
    EXPECT_EQ(*window.cursor.lock(), Split::CursorResizeVertical);
    // Hiding the split gives the cursor back: it would see no further motion.
    vertical->setVisible(false);
    EXPECT_TRUE(window.cursor.expired());
}

TEST_F(SplitTest, AFixedDividerIgnoresThePointer) {
    struct Case {
        const char* name;
        bool resizable;
        bool secondVisible;
    };
    for (const Case& c : {Case{"not resizable", false, true}, Case{"second pane hidden", true, false}}) {
        auto split = makeSplit({500, 100});
        split->setResizable(c.resizable);
        split->setSecondVisible(c.secondVisible);
        split->setSplitPos(250);
        settle();
        const Vec2f divider = Origin + Vec2f{split->getSplitPosPixels(), 50};
        EXPECT_FALSE(press(divider)) << c.name;
        EXPECT_FALSE(split->isDragging()) << c.name;
        EXPECT_FALSE(split->isHovering()) << c.name;
        EXPECT_TRUE(window.cursor.expired()) << c.name;
        release(divider);
        split->removeFromParent();
    }
}

TEST_F(SplitTest, PanesAreBufferedChildrenInOrder) {
    auto split = makeSplit({500, 100});
    ASSERT_EQ(split->children.size(), 2u);
    EXPECT_EQ(split->children[0], split->getFirst());
    EXPECT_EQ(split->children[1], split->getSecond());
    EXPECT_EQ(split->getFirst()->getType(), gui::WidgetType::Buffered);
    split->setFirstBackground({1, 0, 0, 1});
    EXPECT_EQ(split->getFirst()->backgroundColor, (Vec4f{1, 0, 0, 1}));
    split->setFirstVisible(false);
    EXPECT_FALSE(split->getFirst()->isVisible());
}

TEST_F(SplitTest, StretchModeTakesTheSpaceItsParentLeaves) {
    auto holder = add(*root, {10, 10}, {640, 360});
    holder->setMargin(20);
    auto split = gui::makeChild<Split>(*holder);
    split->setMargin(5);
    split->setSplitPosPercent(0.5f);
    settle();
    EXPECT_EQ(split->dimensions, (Vec2f{640 - 40 - 10, 360 - 40 - 10}));
    EXPECT_EQ(split->getFirst()->dimensions.x, 295);
}

}  // namespace
