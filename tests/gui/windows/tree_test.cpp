// The tree view: rows in the order of the nodes, lazy children, collapse, clicks.

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/popups/popup_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tree.h"

namespace {

class TreeTest : public gui_test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        panel = add(*root, {20, 20}, {300, 400});
        tree = gui::makeChild<gui::Tree>(*panel);
        tree->setAnimated(false);
        frame();
    }
    void TearDown() override {
        tree.reset();
        panel.reset();
        PopupFixture::TearDown();
    }

    // The label texts of the rows, top to bottom.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (const auto& row : tree->getRows()->children) names.push_back(static_cast<gui::Text*>(row->children[1].get())->getText());
        return names;
    }

    Shared<gui_test::TestWidget> panel;
    Shared<gui::Tree> tree;
};

TEST_F(TreeTest, RowsFollowTheOrderOfAdditionEachFollowedByItsSubtreeIndentedByDepth) {
    gui::TreeNode& top = tree->getRoot();
    gui::TreeNode& a = top.addChild("a");
    gui::TreeNode& b = top.addChild("b");
    a.addChild("a1");
    a.addChild("a2").addChild("a2x");
    b.addChild("b1");
    top.addChild("c");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"/", "a", "a1", "a2", "a2x", "b", "b1", "c"}));
    frame();
    EXPECT_EQ(a.getRow()->marginLeft, 14.0f);
    EXPECT_EQ(a.child(1).child(0).getRow()->marginLeft, 42.0f);
    // Rows lie one below the other in that order.
    const auto& rows = tree->getRows()->children;
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i]->position.y, rows[i - 1]->position.y) << i;
    EXPECT_EQ(tree->dimensions, tree->getRows()->dimensions);
    EXPECT_THROW(a.child(2), std::out_of_range);
}

TEST_F(TreeTest, CollapseDeletesTheChildrenAndExpandAsksTheOwnerToRebuildThem) {
    gui::TreeNode& node = tree->getRoot().addChild("dir");
    node.setExpandable(true);
    int expands = 0, collapses = 0;
    node.setOnExpand([&] {
        ++expands;
        node.addChild("x");
        node.addChild("y");
    });
    node.setOnCollapse([&] { ++collapses; });
    node.expand();
    node.expand();
    EXPECT_EQ(expands, 1) << "expanding an open node does nothing";
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"/", "dir", "x", "y"}));

    node.toggle();
    EXPECT_TRUE(node.isCollapsed());
    EXPECT_EQ(collapses, 1);
    EXPECT_EQ(node.childCount(), 0u);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"/", "dir"}));

    node.setExpandable(false);
    node.toggle();
    EXPECT_TRUE(node.isCollapsed()) << "a node that cannot open ignores toggle";
}

TEST_F(TreeTest, CollapseAllClosesEveryNodeBelowTheRootAndFindLocatesUserData) {
    gui::TreeNode& top = tree->getRoot();
    int data[3] = {};
    for (int i = 0; i < 2; ++i) {
        gui::TreeNode& n = top.addChild(std::to_string(i));
        n.userData = &data[i];
        n.expand();
        n.addChild("leaf").userData = &data[2];
    }
    top.expand();
    EXPECT_EQ(tree->find(&data[2]), &top.child(0).child(0)) << "the first match, depth first";
    EXPECT_EQ(tree->find(&data[1]), &top.child(1));
    tree->collapseAll();
    EXPECT_FALSE(top.isCollapsed()) << "the root keeps its state";
    EXPECT_TRUE(top.child(0).isCollapsed());
    EXPECT_TRUE(top.child(1).isCollapsed());
    EXPECT_EQ(tree->find(&data[2]), nullptr);
    int visited = 0;
    tree->forEach([&](gui::TreeNode*) { ++visited; });
    EXPECT_EQ(visited, 3);
}

TEST_F(TreeTest, ARowClickRunsTheNodesCallbackAndAReleaseElsewhereEndsThePress) {
    gui::TreeNode& node = tree->getRoot().addChild("row");
    int clicks = 0, rightClicks = 0;
    node.setOnClick([&] { ++clicks; });
    node.setOnRightClick([&] { ++rightClicks; });
    frame();
    const Vec2f onLabel = node.label()->cachedPosition + Vec2f{2, 4};
    clickAt(onLabel);
    clickAt(onLabel, MouseButton::Right);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rightClicks, 1);

    press(onLabel);
    release({250, 380});
    hover(onLabel);
    release(onLabel);
    EXPECT_EQ(clicks, 1) << "a press released away from the row never clicks later";
}

TEST_F(TreeTest, TheIconOfAnOpenExpandableNodeCollapsesIt) {
    gui::TreeNode& node = tree->getRoot().addChild("dir");
    int clicks = 0;
    node.setOnClick([&] { ++clicks; });
    node.setExpandable(true);
    node.setOnExpand([&] { node.addChild("x"); });
    node.expand();
    frame();
    click(*node.iconButton());
    drain();
    EXPECT_TRUE(node.isCollapsed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(TreeTest, LabelsAreCutToTheParentsWidthAndTheCollapseAllButtonSitsAtItsRight) {
    tree->getRoot().addChild("a very long directory name that cannot fit in the panel at all");
    frame();
    EXPECT_EQ(tree->collapseAllButton()->position, (Vec2f{300 - 28, 0}));
    gui::TreeNode& node = tree->getRoot().child(0);
    EXPECT_LE(node.label()->dimensions.x, 300 - 28 - 14);
}

TEST_F(TreeTest, AnimatedRowsSlideInAndAClosingLabelKeepsItsOwnColour) {
    tree->setAnimated(true);
    gui::TreeNode& node = tree->getRoot().addChild("dir");
    EXPECT_EQ(node.getRow()->marginTop, -28.0f);
    tick(20);
    frame();
    EXPECT_EQ(node.getRow()->marginTop, 0.0f);
    node.label()->setColor(Vec4f{1.0f, 0.0f, 0.0f, 1.0f});
    node.addChild("x");
    tick(20);
    frame();
    node.collapse();
    tick(25);
    frame();
    EXPECT_EQ(node.label()->getColor(), (Vec4f{1.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
