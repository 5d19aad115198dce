// The pickers headless: the font selector's order, the alignment values, picking twice into one
// flow, and the numeric field's reset reported as a change.

#include <gtest/gtest.h>

#include "gui/components/pickers.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"

namespace {

using gui::Button;

class PickersTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        holder = add(*root, {0, 0}, {400, 400});
        flow = gui::makeChild<gui::Flow>(*holder);
    }
    Button& buttonAt(gui::Widget& parent, size_t index) { return *buttonsIn(parent).at(index); }
    // The buttons under a widget, depth first (a grid may wrap its children in cells).
    static std::vector<Button*> buttonsIn(gui::Widget& parent) {
        std::vector<Button*> found;
        for (const auto& child : parent.children) {
            if (auto* button = dynamic_cast<Button*>(child.get()))
                found.push_back(button);
            else
                for (Button* inner : buttonsIn(*child)) found.push_back(inner);
        }
        return found;
    }

    Shared<gui_test::TestWidget> holder;
    Shared<gui::Flow> flow;
    WatcherMaster watchers;
};

TEST_F(PickersTest, FontSelectorOffersTenFontsInTwoRows) {
    std::vector<std::string> picked;
    gui::createFontSelector(watchers, *flow, [&](std::string_view font) { picked.emplace_back(font); });
    ASSERT_EQ(flow->children.size(), 2u);
    for (const auto& grid : flow->children) EXPECT_EQ(buttonsIn(*grid).size(), 5u);
    buttonAt(*flow->children[1], 2).click();
    buttonAt(*flow->children[0], 0).click();
    runPosted();
    EXPECT_EQ(picked, (std::vector<std::string>{"patrickhand", "thick"}));
}

TEST_F(PickersTest, AlignPickerReportsLeftToRightAndAddsASecondSet) {
    std::vector<uint32_t> picked;
    gui::createAlignPicker(watchers, *flow, [&](uint32_t align) { picked.push_back(align); });
    gui::createAlignPicker(watchers, *flow, [&](uint32_t align) { picked.push_back(align + 10); });
    ASSERT_EQ(buttonsIn(*flow).size(), 6u);
    for (size_t i = 0; i < 6; ++i) buttonAt(*flow, i).click();
    runPosted();
    EXPECT_EQ(picked, (std::vector<uint32_t>{0, 1, 2, 10, 11, 12}));

    // Clicks do nothing once the owner's callbacks are cancelled.
    picked.clear();
    watchers.cancelAll();
    buttonAt(*flow, 0).click();
    runPosted();
    EXPECT_TRUE(picked.empty());
}

TEST_F(PickersTest, ResetIsReportedAsAChange) {
    Shared<gui::Drag> drag = gui::addDragWithReset(*holder, watchers, "OPACITY", 3.0f);
    drag->setLimits(0.0f, 100.0f);
    std::vector<float> changes;
    drag->setValue(9.0f, false);
    drag->setOnChange(watchers, [&](float value) { changes.push_back(value); });
    EXPECT_EQ(drag->widthFromParent, -24.0f);
    Button& reset = dynamic_cast<Button&>(*drag->parent.lock()->children.back());
    reset.click();
    runPosted();
    runPosted();
    EXPECT_FLOAT_EQ(drag->getValue(), 3.0f);
    EXPECT_EQ(changes, (std::vector<float>{3.0f}));
}

}  // namespace
