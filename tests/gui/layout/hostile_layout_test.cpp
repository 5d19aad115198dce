// Layout files built to hurt: counts that would make every layout pass endless, and many
// animated widgets whose teardown must not grow with the square of their number.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gui/widgets/grid.h"
#include "layout_test_support.h"

namespace {

using gui_test::invalidValue;
using gui_test::LayoutFixture;
using Strings = std::vector<std::string>;

std::string hostileLayout(const char* name) {
    const auto path = std::filesystem::path(test_paths::sourceDir()) / "tests/gui/layout/hostile" / name;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << path;
    return text.str();
}

std::string manyTrees(std::size_t count) {
    std::string xml = "<layout>";
    for (std::size_t i = 0; i < count; ++i) xml += "<tree/>";
    return xml + "</layout>";
}

class HostileLayout : public LayoutFixture {
protected:
    // Loads the layout into the container, then clears it; the timer pool's steps of the
    // teardown alone, per tree.
    double teardownStepsPerTree(const std::string& xml, std::size_t trees) {
        container->clearChildren();
        load(xml);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_EQ(container->children.size(), trees);
        // Every tree's first row is animated in: one running timer each.
        EXPECT_EQ(mainWindow().timerPool().size(), trees);
        const u64 before = mainWindow().timerPool().steps();
        container->clearChildren();
        EXPECT_TRUE(mainWindow().timerPool().empty());
        return static_cast<double>(mainWindow().timerPool().steps() - before) / static_cast<double>(trees);
    }
};

TEST_F(HostileLayout, GridWithFourBillionColumnsIsRefused) {
    load(hostileLayout("xml_grid_columns_uint32_max.xml"));
    EXPECT_EQ(warnings, (Strings{invalidValue("4294967295", "columns")}));
    ASSERT_EQ(container->children.size(), 1u);
    auto grid = std::dynamic_pointer_cast<gui::Grid>(container->children.front());
    ASSERT_TRUE(grid);
    EXPECT_FALSE(grid->columns());
    settle();  // a pass over the automatic shape, not four billion columns
    EXPECT_EQ(grid->getShape(), (gui::Grid::Shape{0, 0}));
}

TEST_F(HostileLayout, TearingDownManyAnimatedTreesIsLinear) {
    // The file holds 4000 trees; smaller runs of the same layout give the rate to compare with.
    const double file = teardownStepsPerTree(hostileLayout("xml_many_trees_quadratic_teardown.xml"), 4000);
    const double small = teardownStepsPerTree(manyTrees(250), 250);
    const double medium = teardownStepsPerTree(manyTrees(1000), 1000);
    // Each tree's widgets look at their own timer and little else, whatever the number of trees:
    // erasing by a walk over the whole pool made this rate grow with the number of trees.
    EXPECT_LE(file, 8.0);
    EXPECT_LE(medium, 8.0);
    EXPECT_LE(small, 8.0);
    EXPECT_NEAR(file, small, 1.0);
    EXPECT_NEAR(medium, small, 1.0);
}

}  // namespace
