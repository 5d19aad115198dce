// The grid container: automatic shapes, fixed and shared tracks, spacing, cells that follow their
// content, the single-row rule.

#include <gtest/gtest.h>

#include "gui/widgets/grid.h"
#include "gui/gui_test_support.h"

namespace {

using gui::Grid;
using gui::SizeEntry;
using gui_test::RootFixture;
using gui_test::TestWidget;

// A widget whose width is computed from its content, its height not.
class AutoWidthWidget final : public gui::Widget {
public:
    explicit AutoWidthWidget(const Shared<gui::Widget>& parent) : Widget(parent) {}
    gui::WidgetType getType() const override { return gui::WidgetType::Text; }
    bool autoWidth() const override { return true; }
};

class GridFixture : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        container = add(*root, {}, {400, 300});
        grid = gui::makeChild<Grid>(*container);
    }

    std::vector<Shared<TestWidget>> fill(std::size_t count) {
        std::vector<Shared<TestWidget>> result;
        for (std::size_t i = 0; i < count; ++i) result.push_back(gui::makeChild<TestWidget>(*grid));
        return result;
    }

    gui::Widget& cell(std::size_t index) { return *grid->children.at(index); }

    void settle() { ASSERT_NE(root->processLayout({1000, nullptr}), gui::LayoutResult::PassLimitReached); }

    Shared<TestWidget> container;
    Shared<Grid> grid;
};

class GridShape : public GridFixture {};

TEST_F(GridShape, AutomaticShapeFollowsTheNumberOfCells) {
    const Grid::Shape expected[] = {{0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 2}, {3, 2}, {3, 2}, {4, 2},
                                    {4, 2}, {3, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 4}, {4, 4}, {5, 5}};
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        EXPECT_EQ(grid->getShape(), expected[n]) << n << " cells";
        fill(1);
    }
}

TEST_F(GridShape, OneGivenCountSetsTheOther) {
    fill(7);
    grid->setColumns(3);
    EXPECT_EQ(grid->getShape(), (Grid::Shape{3, 3}));
    grid->setRows(2);
    EXPECT_EQ(grid->getShape(), (Grid::Shape{3, 2}));

    auto other = gui::makeChild<Grid>(*container);
    for (int i = 0; i < 5; ++i) gui::makeChild<TestWidget>(*other);
    other->setRows(2);
    EXPECT_EQ(other->getShape(), (Grid::Shape{3, 2}));
}

TEST_F(GridShape, ZeroCountIsNoCount) {
    fill(5);
    grid->setColumns(3);
    grid->setColumns(0);
    EXPECT_FALSE(grid->columns());
    grid->setLayout(0, 0);
    EXPECT_EQ(grid->getShape(), (Grid::Shape{3, 2}));
    settle();  // nothing divides by zero
    EXPECT_EQ(cell(4).position.y, cell(3).position.y);
}

TEST_F(GridShape, EveryChildGetsACellOfItsOwn) {
    auto items = fill(3);
    ASSERT_EQ(grid->children.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(cell(i).getType(), gui::WidgetType::Custom);
        ASSERT_EQ(cell(i).children.size(), 1u);
        EXPECT_EQ(cell(i).children[0], items[i]);
    }
}

TEST_F(GridShape, DebugLineShowsTheCounts) {
    EXPECT_TRUE(grid->debugString().ends_with(" rows=? cols=?"));
    grid->setColumns(3);
    EXPECT_TRUE(grid->debugString().ends_with(" rows=? cols=3"));
}

class GridTracks : public GridFixture {};

TEST_F(GridTracks, FixedAndSharedColumnsWithSpacing) {
    auto items = fill(3);
    grid->setDimensions({400, 50});
    grid->setColumns(3);
    grid->setSpacing(10);
    grid->setColumnWidths({{false, 100}, {true, 1}, {true, 1}});
    settle();
    EXPECT_EQ(cell(0).position.x, 0);
    EXPECT_EQ(cell(1).position.x, 110);
    EXPECT_EQ(cell(2).position.x, 260);
    EXPECT_EQ(cell(1).dimensions, (Vec2f{140, 50}));
    EXPECT_EQ(items[2]->dimensions, (Vec2f{140, 50}));
    // The cells span the width the grid had: its size stays.
    EXPECT_EQ(grid->dimensions, (Vec2f{400, 50}));
}

TEST_F(GridTracks, WeightsShareWhatTheFixedRowsLeave) {
    fill(3);
    grid->setDimensions({90, 200});
    grid->setLayout(1, 3);
    grid->setRowHeights({{false, 50}, {true, 2}});
    settle();
    // 150 left for weights 2 and 1 (the row beyond the list).
    EXPECT_EQ(cell(1).dimensions.y, 100);
    EXPECT_EQ(cell(2).dimensions.y, 50);
    EXPECT_EQ(cell(2).position.y, 150);
}

TEST_F(GridTracks, ContentThatSizesItselfKeepsItsSizeOnThatAxis) {
    auto automatic = gui::makeChild<AutoWidthWidget>(*grid);
    automatic->setDimensions({30, 5});
    auto plain = gui::makeChild<TestWidget>(*grid);
    grid->setDimensions({200, 40});
    grid->setColumns(2);
    settle();
    EXPECT_EQ(automatic->dimensions, (Vec2f{30, 40}));
    EXPECT_EQ(cell(0).dimensions, (Vec2f{100, 40}));
    EXPECT_EQ(plain->dimensions, (Vec2f{100, 40}));
}

TEST_F(GridTracks, MoreCellsThanTheShapeHoldsGoOnInNewRows) {
    fill(4);
    grid->setDimensions({100, 60});
    grid->setLayout(2, 1);
    settle();
    // The rows placed share the height; the grid keeps its size instead of growing at every
    // layout.
    EXPECT_EQ(cell(2).position, (Vec2f{0, 30}));
    EXPECT_EQ(cell(3).dimensions, (Vec2f{50, 30}));
    EXPECT_EQ(grid->dimensions, (Vec2f{100, 60}));
}

TEST_F(GridTracks, UnplacedTracksStillCountInTheGridsSize) {
    // Two cells in three columns, one row of a shape of three: nothing shrinks from pass to pass.
    fill(2);
    grid->setDimensions({300, 90});
    grid->setLayout(3, 3);
    settle();
    EXPECT_EQ(grid->dimensions, (Vec2f{300, 90}));
    EXPECT_EQ(cell(1).dimensions, (Vec2f{100, 30}));
    for (int i = 0; i < 3; ++i) {
        grid->markDirty();
        settle();
    }
    EXPECT_EQ(grid->dimensions, (Vec2f{300, 90}));
}

TEST_F(GridTracks, FixedTracksWiderThanTheGridLeaveEmptyShares) {
    fill(2);
    grid->setDimensions({100, 10});
    grid->setColumns(2);
    grid->setColumnWidths({{false, 150}});
    settle();
    EXPECT_EQ(cell(1).dimensions.x, 0);
    EXPECT_EQ(grid->dimensions.x, 150);
}

TEST_F(GridTracks, SingleRowAsWideAsTheParentTakesTheTallestContent) {
    auto items = fill(3);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->sizesItself = true;
        items[i]->setDimensions({10, 10.0f + 10.0f * static_cast<float>(i)});
    }
    grid->setWidthFromParent(0);
    grid->setColumns(3);
    settle();
    EXPECT_EQ(grid->dimensions, (Vec2f{400, 30}));
    EXPECT_EQ(cell(0).dimensions, (Vec2f{400.0f / 3.0f, 30}));
    EXPECT_EQ(items[0]->dimensions, (Vec2f{10, 10}));
}

TEST_F(GridTracks, ContentResizeLaysTheGridOutAgain) {
    auto items = fill(2);
    items[0]->sizesItself = true;
    items[0]->setDimensions({10, 10});
    grid->setWidthFromParent(0);
    grid->setColumns(2);
    settle();
    EXPECT_EQ(grid->dimensions.y, 10);
    items[0]->setDimensions({10, 25});
    settle();
    EXPECT_EQ(grid->dimensions.y, 25);
    EXPECT_EQ(items[1]->dimensions.y, 25);
}

}  // namespace
