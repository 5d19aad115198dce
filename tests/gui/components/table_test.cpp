// The table widget headless: its size from the fixed container, column boundaries, dragging a
// border with its 30-pixel stops, cell clicks, cell texts and header hints.

#include <gtest/gtest.h>

#include "gui/components/table.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/tooltip.h"

namespace {

using gui::Table;

class TableTest : public gui_test::SyntheticEvents {
protected:
    // A table of three data columns and `rows` data rows in a fixed 1000 × 600 container.
    Shared<Table> makeTable(u32 rows = 4) {
        container = add(*root, {0, 0}, {1000, 600});
        auto table = gui::makeChild<Table>(*container);
        std::vector<Table::Header> columns(3), rowHeaders(rows);
        columns[0].content = std::string("Shots");
        columns[0].hint = "Shots on target";
        columns[1].content = std::string("Goals");
        for (u32 r = 0; r < rows; ++r) rowHeaders[r].content = std::string("Player");
        table->setHeaders(std::move(columns), std::move(rowHeaders));
        root->processLayout({});
        frame();
        return table;
    }

    Shared<gui_test::TestWidget> container;
};

TEST_F(TableTest, SizeFollowsTheFixedContainer) {
    auto table = makeTable(4);
    EXPECT_FLOAT_EQ(table->dimensions.x, 984.0f);  // min(1200, max(400, 1000 - 16))
    EXPECT_FLOAT_EQ(table->dimensions.y, 150.0f);

    container->setDimensions({300, 600});
    root->processLayout({});
    EXPECT_FLOAT_EQ(table->dimensions.x, 400.0f);
    container->setDimensions({3000, 600});
    root->processLayout({});
    EXPECT_FLOAT_EQ(table->dimensions.x, 1200.0f);
}

TEST_F(TableTest, BoundariesResetOnlyWhenTheColumnCountChanges) {
    auto table = makeTable();
    EXPECT_EQ(table->columnPositions(), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    table->setColumnPositions({0.2f, 0.4f, 0.9f});
    table->setHeaders(std::vector<Table::Header>(3), std::vector<Table::Header>(2));
    EXPECT_FLOAT_EQ(table->columnPositions()[2], 0.9f) << "same count: the user's widths stay";
    EXPECT_EQ(table->rowCount(), 2u);
    table->setHeaders(std::vector<Table::Header>(1), {});
    EXPECT_EQ(table->columnPositions(), (std::vector<float>{0.5f}));

    // Fewer positions than columns: scaled into the first ones, equal shares for the rest.
    table->setHeaders(std::vector<Table::Header>(3), {});
    table->setColumnPositions({0.5f});
    EXPECT_FLOAT_EQ(table->columnPositions()[0], 0.5f * 2 / 4);
    EXPECT_FLOAT_EQ(table->columnPositions()[2], 0.75f);
}

TEST_F(TableTest, DraggingABorderStopsShortOfItsNeighbours) {
    auto table = makeTable();
    WatcherMaster owner;
    std::vector<std::vector<float>> reported;
    table->setOnColumnsResized({owner, [&](std::vector<float> positions) { reported.push_back(positions); }});
    const float w = table->dimensions.x;
    // The boundary between the first two data columns, at 0.5 of the width.
    drag({w * 0.5f + 3, 40}, {w * 0.1f, 40});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0][1], 0.25f + 30.0f / w, 1e-5f);
    EXPECT_FALSE(table->isDragging());

    // The last boundary stops 30 pixels before the right edge.
    drag({w * 0.75f, 40}, {w + 50, 40});
    EXPECT_NEAR(table->columnPositions()[2], 1.0f - 30.0f / w, 1e-5f);
    // The table's right edge itself is not draggable.
    EXPECT_FALSE(table->boundaryAt(table->cachedPosition + Vec2f{w - 1, 40}).has_value());
}

TEST_F(TableTest, OnlyLeftClicksOnDataCellsAreReported) {
    auto table = makeTable();
    WatcherMaster owner;
    std::vector<Table::CellPos> clicked;
    table->setOnCellClick(owner, [&](Table::CellPos pos, Table::Cell&) {
        clicked.push_back(pos);
        return true;
    });
    const float w = table->dimensions.x;
    EXPECT_TRUE(press({w * 0.6f, 75}));  // data column 1, data row 1
    release({w * 0.6f, 75});
    EXPECT_FALSE(press({w * 0.6f, 75}, MouseButton::Right));
    EXPECT_FALSE(press({w * 0.6f, 10}));  // column header
    EXPECT_FALSE(press({20, 10}));        // corner
    EXPECT_FALSE(press({20, 75}));        // row header
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], (Table::CellPos{1, 1}));
}

TEST_F(TableTest, CellTexts) {
    auto table = makeTable();
    EXPECT_EQ(gui::tableCellText(table->cellAt({0, 0})), "0") << "a cell never set";
    table->setCell({0.5f, {}}, {1, 2});
    table->setCell({2.0f, {}}, {2, 2});
    table->setCell({42, {}}, {0, 3});
    table->setCell({std::string("n/a"), {}}, {2, 3});
    table->setCell({7, {}}, {5, 9});  // outside the grid: ignored
    EXPECT_EQ(gui::tableCellText(table->cellAt({1, 2})), "0.5");
    EXPECT_EQ(gui::tableCellText(table->cellAt({2, 2})), "2");
    EXPECT_EQ(gui::tableCellText(table->cellAt({0, 3})), "42");
    EXPECT_EQ(gui::tableCellText(table->cellAt({2, 3})), "n/a");
}

TEST_F(TableTest, HeaderHintsShowOnlyWhenNotEmpty) {
    auto table = makeTable();
    const float w = table->dimensions.x;
    hover({w * 0.4f, 10});  // "Shots" with its hint
    EXPECT_TRUE(table->hoverLabel().isShown());
    EXPECT_EQ(table->hoverLabel().title(), "Shots on target");
    hover({w * 0.6f, 10});  // "Goals" without a hint
    EXPECT_FALSE(table->hoverLabel().isShown());
}

}  // namespace
