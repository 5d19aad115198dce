// The group box: its height from the content, the fold animation, remembered folds, header clicks
// and sweeps, and its layout attributes.

#include <gtest/gtest.h>

#include "gui/layout/xml_layout.h"
#include "gui/popups/popup_test_support.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"

namespace {

class GroupBoxTest : public gui_test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        column = add(*root, {10, 10}, {300, 580});
        frame();
    }
    void TearDown() override {
        column.reset();
        PopupFixture::TearDown();
    }

    // A box with one 40-unit-high child, below the boxes made before.
    Shared<gui::GroupBox> addBox() {
        auto box = gui::makeChild<gui::GroupBox>(*column);
        box->setPosition({0, 90.0f * static_cast<float>(column->children.size() - 1)});
        add(*box, {}, {100, 40});
        frame();
        return box;
    }
    Vec2f headerPoint(const gui::GroupBox& box) { return box.cachedPosition + Vec2f{150, 10}; }

    Shared<gui_test::TestWidget> column;
};

TEST_F(GroupBoxTest, ANewBoxIsOpenAsWideAsItsAreaAndAsHighAsHeaderContentAndEight) {
    auto box = addBox();
    EXPECT_FALSE(box->isFolded());
    EXPECT_EQ(box->dimensions, (Vec2f{300, 32 + 40 + 8}));
    EXPECT_EQ(box->getContent()->children.size(), 1u);
    box->setHeader(false);
    frame();
    EXPECT_EQ(box->dimensions.y, 8 + 40 + 8);
}

TEST_F(GroupBoxTest, FoldingShrinksToTheHeaderOverFifteenTicksAndUnfoldingGrowsBack) {
    auto box = addBox();
    std::vector<bool> folds;
    WatcherMaster owner;
    box->setOnFold(owner, [&](bool f) { folds.push_back(f); });
    box->setFolded(true, true);
    std::vector<float> heights;
    for (int i = 0; i < 16; ++i) {
        tick();
        frame();
        heights.push_back(box->dimensions.y);
    }
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend())) << "never grows while folding";
    EXPECT_LT(heights[5], 80.0f);
    EXPECT_EQ(heights.back(), 32.0f);
    EXPECT_FALSE(box->body()->isVisible());
    EXPECT_FALSE(box->isAnimating());

    box->setFolded(false, true);
    tick();
    frame();
    EXPECT_GE(box->dimensions.y, 32.0f) << "never below the header";
    tick(16);
    frame();
    EXPECT_EQ(box->dimensions.y, 80.0f);
    EXPECT_EQ(folds, (std::vector<bool>{true, false}));
}

TEST_F(GroupBoxTest, AnAnimatedFoldIsRememberedUnderTheKeyAndRestoredByANewBox) {
    auto box = addBox();
    box->setTranslation("GROUP_KEY");
    box->setFolded(true, false);
    EXPECT_FALSE(root->isGroupFolded("GROUP_KEY")) << "a fold without animation is not remembered";
    box->setFolded(false, false);
    box->setFolded(true, true);
    EXPECT_TRUE(root->isGroupFolded("GROUP_KEY"));
    auto again = addBox();
    again->setTranslation("GROUP_KEY");
    EXPECT_TRUE(again->isFolded());
    frame();
    EXPECT_EQ(again->dimensions.y, 32.0f);
}

TEST_F(GroupBoxTest, HeaderClicksFoldOnlyWithTheLeftButtonAndNotOnTheDragHandle) {
    auto box = addBox();
    clickAt(headerPoint(*box), MouseButton::Right);
    EXPECT_FALSE(box->isFolded());
    box->setDraggable(true);
    frame();
    clickAt(box->cachedPosition + Vec2f{300 - 10, 10});
    EXPECT_FALSE(box->isFolded()) << "the drag handle square";
    EXPECT_TRUE(box->hitTest({300 - 10, 10}));
    EXPECT_FALSE(box->hitTest({150, 10}));
    clickAt(headerPoint(*box));
    EXPECT_TRUE(box->isFolded());
}

TEST_F(GroupBoxTest, ASweepGivesEveryHeaderPassedTheStateOfTheFirst) {
    std::vector<Shared<gui::GroupBox>> boxes;
    for (int i = 0; i < 4; ++i) boxes.push_back(addBox());
    press(headerPoint(*boxes[0]));
    for (int i = 1; i < 4; ++i) hover(headerPoint(*boxes[i]));
    release(headerPoint(*boxes[3]));
    for (const auto& box : boxes) EXPECT_TRUE(box->isFolded());
    hover(headerPoint(*boxes[0]));
    EXPECT_TRUE(boxes[0]->isFolded()) << "the sweep ended with the release";
}

TEST_F(GroupBoxTest, LongTitlesAreSmallerAndACheckBoxCanDriveTheFolding) {
    auto box = addBox();
    box->setText("Short title");
    EXPECT_EQ(box->title()->getPtSize(), 12u);
    box->setText("A title of twenty-six chars");
    EXPECT_EQ(box->title()->getPtSize(), 10u);

    box->setChecked(false);
    box->setFoldWithCheckBox(true);
    EXPECT_TRUE(box->isFolded());
    EXPECT_FALSE(box->isFoldable());
    box->setChecked(true);
    EXPECT_FALSE(box->isFolded());
    EXPECT_TRUE(box->isFoldable());
}

TEST_F(GroupBoxTest, LayoutsMakeARealBoxWithItsAttributesAndChildren) {
    gui::XmlLayout layout;
    layout.parse(std::static_pointer_cast<gui::Widget>(column), R"(<layout>
        <group_box id="a" text="Title" folded="1" foldable="0"><empty id="inside" dimensions="10 10"/></group_box>
        <group_box id="b" header="false"/></layout>)");
    auto a = layout.get<gui::GroupBox>("a");
    EXPECT_EQ(a->title()->getText(), "Title");
    EXPECT_TRUE(a->isFolded());
    EXPECT_FALSE(a->isFoldable());
    EXPECT_FALSE(a->body()->isVisible()) << "folded by a layout at once";
    EXPECT_EQ(layout.getElementById("inside")->parent.lock().get(), a->getContent());
    EXPECT_EQ(layout.get<gui::GroupBox>("b")->headerBand(), 8.0f);
}

}  // namespace
