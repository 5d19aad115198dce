// The flow container: column, row and wrapping layouts, padding, stretching, alignment, pixel
// snapping and the drag to reorder.

#include <gtest/gtest.h>

#include "gui/widgets/flow.h"
#include "gui/gui_test_support.h"
#include "recording_backend.h"
#include "util/co/watcher.h"

namespace {

using gui::AlignHoriz;
using gui::AlignVert;
using gui::Flow;
using gui::FlowDirection;
using gui::StretchMode;
using gui_test::RootFixture;
using gui_test::TestWidget;

class FlowFixture : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        container = add(*root, {}, {400, 300});
        flow = gui::makeChild<Flow>(*container);
    }

    Shared<TestWidget> child(Vec2f size, gui::Widget* parent = nullptr) {
        return add(parent ? *parent : static_cast<gui::Widget&>(*flow), {}, size);
    }

    void settle() { ASSERT_NE(root->processLayout({1000, nullptr}), gui::LayoutResult::PassLimitReached); }

    Shared<TestWidget> container;
    Shared<Flow> flow;
};

class FlowColumn : public FlowFixture {};

TEST_F(FlowColumn, EmptyFlowsTakeOnlyTheirTrailingPadding) {
    flow->setMarginLeft(3);
    flow->setMarginRight(5);
    flow->setMarginTop(2);
    flow->setMarginBottom(4);
    settle();
    EXPECT_EQ(flow->dimensions, (Vec2f{8, 0}));
    flow->setStretchMode(StretchMode::Children);
    settle();
    EXPECT_EQ(flow->dimensions, (Vec2f{0, 0}));
}

TEST_F(FlowColumn, ChildrenStackWithMarginsSpacingAndPadding) {
    flow->setMarginLeft(5);
    flow->setMarginTop(10);
    flow->setMarginRight(3);
    flow->setMarginBottom(7);
    flow->setSpacing(4);
    auto a = child({20, 10});
    a->setMarginTop(2);
    a->setMarginBottom(1);
    auto hidden = child({99, 99});
    hidden->setPosition({-1, -1});
    hidden->setVisible(false);
    auto c = child({30, 5});
    c->setMarginLeft(6);
    settle();

    EXPECT_EQ(a->position, (Vec2f{5, 12}));
    EXPECT_EQ(c->position, (Vec2f{11, 27}));
    EXPECT_EQ(hidden->position, (Vec2f{-1, -1}));  // hidden children take no place
    // Height: the last child's bottom and bottom margin plus the flow's own bottom margin; the
    // spacing stands only between children. Width: padding, the widest child with its margins,
    // the own right margin.
    EXPECT_EQ(flow->dimensions, (Vec2f{44, 39}));
    EXPECT_EQ(flow->contentSize(), (Vec2f{44, 39}));

    a->setVisible(false);
    c->setVisible(false);
    settle();
    EXPECT_EQ(flow->dimensions.y, 0);
}

TEST_F(FlowColumn, NestedFlowDropsOnlyItsLeadingPadding) {
    auto inner = gui::makeChild<Flow>(*flow);
    inner->setMargin(5);
    auto leaf = child({10, 10}, inner.get());
    settle();
    EXPECT_EQ(leaf->position, (Vec2f{0, 0}));
    EXPECT_EQ(inner->dimensions, (Vec2f{15, 15}));
    EXPECT_EQ(inner->position, (Vec2f{5, 5}));  // placed by the outer flow inside its margins
    EXPECT_EQ(flow->dimensions, (Vec2f{25, 25}));
}

TEST_F(FlowColumn, StretchedChildrenFillTheLineInsideTheirMargins) {
    auto a = child({20, 10});
    a->setMarginLeft(2);
    a->setMarginRight(3);
    auto b = child({40, 10});
    flow->setStretchMode(StretchMode::Children);
    settle();
    EXPECT_EQ(flow->dimensions.x, 40);
    EXPECT_EQ(a->dimensions, (Vec2f{35, 10}));
    EXPECT_EQ(a->position.x + a->dimensions.x + a->marginRight, 40);
    EXPECT_EQ(b->dimensions, (Vec2f{40, 10}));

    flow->setStretchMode(StretchMode::Parent);
    settle();
    EXPECT_EQ(flow->dimensions.x, 400);
    EXPECT_EQ(a->dimensions.x, 395);
    EXPECT_EQ(b->dimensions.x, 400);
}

TEST_F(FlowColumn, InnerAlignmentLooksAtTheContentWidthOnly) {
    flow->setMarginLeft(10);
    auto narrow = child({20, 10});
    auto wide = child({40, 10});
    flow->setInnerAlignHoriz(AlignHoriz::Center);
    settle();
    EXPECT_EQ(flow->dimensions.x, 50);
    EXPECT_EQ(narrow->position.x, 15);  // 50 / 2 - 20 / 2: the padding is not considered
    EXPECT_EQ(wide->position.x, 5);
    flow->setInnerAlignHoriz(AlignHoriz::Right);
    flow->markDirty();
    settle();
    EXPECT_EQ(narrow->position.x, 30);
    // The vertical inner alignment means nothing to a column.
    flow->setInnerAlignVert(AlignVert::Bottom);
    flow->markDirty();
    settle();
    EXPECT_EQ(narrow->position.y, 0);
}

TEST_F(FlowColumn, PositionsAndSizeAreSnappedToPixels) {
    root->setScale(1.5f);
    auto a = child({10, 10.3f});
    auto b = child({10, 5});
    settle();
    EXPECT_FLOAT_EQ(b->position.y, 10.0f);            // 15.45 px rounds to 15
    EXPECT_FLOAT_EQ(flow->dimensions.y, 23.0f / 1.5f);  // 22.95 px rounds to 23
    EXPECT_EQ(a->position.y, 0);
}

TEST_F(FlowColumn, MeasuresWithoutMovingWhenNotRepositioning) {
    flow->setRepositionChildren(false);
    flow->setMarginLeft(4);
    flow->setMarginTop(6);
    auto a = child({20, 10});
    a->setPosition({30, 5});
    a->setMargin(1);
    settle();
    EXPECT_EQ(a->position, (Vec2f{30, 5}));
    EXPECT_EQ(flow->dimensions, (Vec2f{30 + 20 + 2 + 4, 5 + 10 + 2 + 6}));
}

TEST_F(FlowColumn, FixedSizeKeepsTheGivenAxis) {
    child({20, 10});
    flow->setFixedSize(true, false);
    flow->setDimensions({123, 1});
    settle();
    EXPECT_EQ(flow->dimensions, (Vec2f{123, 10}));
}

TEST_F(FlowColumn, DebugLineNamesDirectionAndInnerAlignment) {
    EXPECT_TRUE(flow->debugString().ends_with(", dir=down, inner_align=left top"));
    flow->setDirection(FlowDirection::BoxRight).setInnerAlignHoriz(AlignHoriz::Center);
    EXPECT_TRUE(flow->debugString().ends_with(", dir=box_right, inner_align=center top"));
}

class FlowRow : public FlowFixture {};

TEST_F(FlowRow, ChildrenLineUpAcross) {
    flow->setDirection(FlowDirection::Right);
    flow->setSpacing(2);
    flow->setMarginRight(3);
    flow->setMarginBottom(1);
    auto a = child({20, 10});
    a->setMarginRight(4);
    auto b = child({10, 30});
    b->setMarginTop(1);
    settle();
    EXPECT_EQ(a->position, (Vec2f{0, 0}));
    EXPECT_EQ(b->position, (Vec2f{26, 1}));
    EXPECT_EQ(flow->dimensions, (Vec2f{26 + 10 + 3, 31 + 1}));

    flow->setInnerAlignVert(AlignVert::Bottom);
    flow->markDirty();
    settle();
    EXPECT_EQ(a->position.y, 32 - 10);
    flow->setInnerAlignVert(AlignVert::Center);
    flow->markDirty();
    settle();
    EXPECT_EQ(a->position.y, 11);

    flow->setStretchMode(StretchMode::Children);
    settle();
    EXPECT_EQ(a->dimensions.y, 31);
    EXPECT_EQ(b->dimensions.y, 30);  // 31 less its top margin
}

class FlowWrapping : public FlowFixture {};

TEST_F(FlowWrapping, RowsBreakAtTheLimit) {
    flow->setDirection(FlowDirection::BoxRight);
    flow->setSpacing(5);
    flow->setMaxWidth(100);
    auto c0 = child({40, 10});
    auto c1 = child({40, 20});
    auto c2 = child({40, 10});
    auto c3 = child({150, 10});
    auto c4 = child({10, 10});
    c4->setVisible(false);  // placed and counted all the same
    settle();
    EXPECT_EQ(c0->position, (Vec2f{0, 0}));
    EXPECT_EQ(c1->position, (Vec2f{45, 0}));
    EXPECT_EQ(c2->position, (Vec2f{0, 25}));
    EXPECT_EQ(c3->position, (Vec2f{0, 40}));
    EXPECT_EQ(c4->position, (Vec2f{0, 55}));
    EXPECT_EQ(flow->dimensions, (Vec2f{150, 65}));
}

TEST_F(FlowWrapping, WideFirstChildStartsTheFirstRow) {
    flow->setDirection(FlowDirection::BoxRight);
    flow->setSpacing(5);
    flow->setMaxWidth(100);
    auto wide = child({150, 10});
    auto next = child({20, 10});
    settle();
    EXPECT_EQ(wide->position, (Vec2f{0, 0}));
    EXPECT_EQ(next->position, (Vec2f{0, 15}));
}

TEST_F(FlowWrapping, LimitIsTheAvailableWidthLessTheRightMargin) {
    flow->setDirection(FlowDirection::BoxRight);
    flow->setMarginRight(20);
    container->setDimensions({100, 100});
    auto a = child({50, 10});
    auto b = child({30, 10});
    settle();
    // 50 + 30 fits 100 but not 100 - 20 - 20: the margin counts in the available width and again
    // at the row's end.
    EXPECT_EQ(b->position, (Vec2f{0, 10}));
}

class FlowAlignment : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        child({50, 20});
    }
};

TEST_F(FlowAlignment, FlowPlacesItselfInTheAvailableArea) {
    struct Case {
        AlignHoriz horizontal;
        AlignVert vertical;
        Vec2f position;
    };
    const Case cases[] = {
        {AlignHoriz::Left, AlignVert::Top, {0, 0}},
        {AlignHoriz::Center, AlignVert::Center, {175, 140}},
        {AlignHoriz::Right, AlignVert::Bottom, {350, 280}},
        {AlignHoriz::Left, AlignVert::Bottom, {0, 280}},
    };
    for (const Case& c : cases) {
        flow->setPosition({0, 0});
        flow->setAlignHoriz(c.horizontal).setAlignVert(c.vertical);
        flow->markDirty();
        settle();
        EXPECT_EQ(flow->position, c.position);
    }
}

TEST_F(FlowAlignment, DirectAlignmentUsesTheParentsInnerArea) {
    flow->setMarginLeft(4);
    flow->setMarginRight(6);
    flow->setAlignDirect().setAlignHoriz(AlignHoriz::Right);
    settle();
    EXPECT_EQ(flow->dimensions.x, 60);
    EXPECT_EQ(flow->position.x, 394 + 4 - 60 + 6);
}

// ---- drag to reorder ----

class FlowReorder : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        flow->setReorderable(true);
        for (int i = 0; i < 3; ++i) items.push_back(child({100, 20}));
        flow->setOnReorder(owner, [this](u32 from, u32 to) { reports.emplace_back(from, to); });
        frame();
    }

    std::size_t indexOf(const Shared<TestWidget>& item) const {
        for (std::size_t i = 0; i < flow->children.size(); ++i) {
            if (flow->children[i] == item) return i;
        }
        return flow->children.size();
    }

    bool press() { return send(gui::Event::pointer(gui::EventKind::MouseDown, mouse.x, mouse.y, 1)); }
    bool release() { return send(gui::Event::pointer(gui::EventKind::MouseUp, mouse.x, mouse.y, 1)); }
    bool moveMouse(i32 x, i32 y) {
        mouse = {x, y};
        return moveTo(x, y);
    }

    WatcherMaster owner;
    std::vector<Shared<TestWidget>> items;
    std::vector<std::pair<u32, u32>> reports;
    GenericVec::Vec2<i32> mouse{};
};

TEST_F(FlowReorder, FastMoveSwapsPastSeveralSiblingsAndReportsAfterTheRelease) {
    EXPECT_TRUE(moveMouse(50, 10));
    EXPECT_EQ(flow->reorderCandidate(), items[0].get());
    press();
    EXPECT_EQ(flow->draggedChild(), items[0].get());
    EXPECT_TRUE(moveMouse(50, 55));
    EXPECT_EQ(indexOf(items[0]), 2u);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(release());
    // Posted to the window and run after the event.
    EXPECT_EQ(reports, (std::vector<std::pair<u32, u32>>{{0, 2}}));
    EXPECT_EQ(flow->draggedChild(), nullptr);
}

TEST_F(FlowReorder, DragBackToTheStartReportsNothing) {
    moveMouse(50, 30);
    press();
    moveMouse(50, 55);
    EXPECT_EQ(indexOf(items[1]), 2u);
    moveMouse(50, 30);
    EXPECT_EQ(indexOf(items[1]), 1u);
    release();
    EXPECT_TRUE(reports.empty());
}

TEST_F(FlowReorder, DraggedChildThatLeavesEndsTheDrag) {
    moveMouse(50, 10);
    press();
    items[0]->removeFromParent();
    EXPECT_TRUE(moveMouse(50, 55));
    release();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(flow->children.size(), 2u);
}

TEST_F(FlowReorder, NoCandidateOffTheChildrenAndNothingWithoutReordering) {
    EXPECT_FALSE(moveMouse(150, 10));
    EXPECT_EQ(flow->reorderCandidate(), nullptr);
    moveMouse(50, 10);
    EXPECT_NE(flow->reorderCandidate(), nullptr);
    moveMouse(150, 10);
    EXPECT_EQ(flow->reorderCandidate(), nullptr);

    flow->setReorderable(false);
    moveMouse(50, 10);
    press();
    moveMouse(50, 55);
    release();
    EXPECT_EQ(indexOf(items[0]), 0u);
}

TEST_F(FlowReorder, WrappingFlowWithoutRowsReordersWithinOneRow) {
    flow->setDirection(FlowDirection::BoxRight);
    // Not repositioning: the wrapping layout never runs and no rows are recorded.
    flow->setRepositionChildren(false);
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->setRect({i * 30.0f, 0}, {20, 20});
    frame();
    moveMouse(10, 10);
    press();
    // Within a row a centre must pass the neighbour's by more than 5.
    moveMouse(75, 10);
    EXPECT_EQ(indexOf(items[0]), 1u);
    moveMouse(80, 10);
    release();
    EXPECT_EQ(indexOf(items[0]), 2u);
    EXPECT_EQ(reports, (std::vector<std::pair<u32, u32>>{{0, 2}}));
}

TEST_F(FlowReorder, CandidateIsOutlinedAndTheDraggedChildDrawnOnTop) {
    gui_test::RecordingBackend backend;
    root->setDrawBackend(&backend);
    moveMouse(50, 30);
    frame();
    ASSERT_FALSE(backend.calls.empty());
    EXPECT_EQ(backend.calls.back().kind, "outline");
    EXPECT_EQ(backend.calls.back().position, (Vec2f{0, 20}));
    EXPECT_EQ(backend.calls.back().color, (Vec4f{1, 1, 1, 1}));
    root->setDrawBackend(nullptr);
}

}  // namespace
