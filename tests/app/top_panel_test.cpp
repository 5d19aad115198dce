// The top panel: the order of tool boxes by key on each side, sizes of text and icon buttons,
// the switch of text buttons to icon buttons when the window is too narrow and back, and the
// release of a tool box.

#include <gtest/gtest.h>

#include "app/shell/top_panel.h"
#include "app_test_support.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace {

class TopPanelTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
    }
    void layout() { program->guiRoot()->processLayout({}); }
    app::TopPanel& panel() { return program->topPanel(); }
    // The tool box flows of a side, left to right.
    static std::vector<gui::Widget*> order(gui::Flow* side) {
        std::vector<gui::Widget*> out;
        for (const auto& child : side->children) out.push_back(child.get());
        return out;
    }
};

TEST_F(TopPanelTest, ToolboxesOrderByKeyHighestFirstAndLatestFirstAmongEquals) {
    ASSERT_TRUE(panel().isBuilt());
    auto first1 = panel().addToolbox(0, 1);
    auto key2 = panel().addToolbox(0, 2);
    auto second1 = panel().addToolbox(0, 1);
    const std::vector<gui::Widget*> expected{key2->flow(), second1->flow(), first1->flow()};
    EXPECT_EQ(order(panel().leftFlow()), expected);
    // The right side never reorders the left one.
    auto right = panel().addToolbox(1, 5);
    EXPECT_EQ(order(panel().leftFlow()), expected);
    EXPECT_EQ(order(panel().rightFlow()), std::vector<gui::Widget*>{right->flow()});

    // Released: off the panel at once.
    key2.reset();
    EXPECT_EQ(order(panel().leftFlow()), (std::vector<gui::Widget*>{second1->flow(), first1->flow()}));
}

TEST_F(TopPanelTest, TextButtonsBecomeSquareIconsWhenTooNarrowAndComeBack) {
    auto box = panel().addToolbox(0, 0);
    int clicks = 0;
    Shared<gui::Button> labelled = panel().addButton(*box, "EXIT", "icons/x.webp", [&] { ++clicks; });
    app::TopPanel::ButtonParams iconParams;
    iconParams.icon = "icons/cog.webp";
    Shared<gui::Button> iconOnly = panel().addButton(*box, std::move(iconParams), [] {});
    panel().addText(*box, "Literal", false);
    layout();
    EXPECT_FLOAT_EQ(iconOnly->dimensions.x, 30.0f);
    EXPECT_FLOAT_EQ(iconOnly->dimensions.y, 30.0f);
    EXPECT_FLOAT_EQ(labelled->dimensions.y, 30.0f);
    EXPECT_GT(labelled->dimensions.x, 30.0f);
    ASSERT_EQ(box->showTexts(), std::optional<bool>(true));

    // Narrow: the labelled button is a 30 x 30 square with its key as tooltip.
    box->setShowTexts(false);
    layout();
    EXPECT_FLOAT_EQ(labelled->dimensions.x, 30.0f);
    EXPECT_EQ(box->buttons()[0].savedText, "EXIT");
    EXPECT_TRUE(box->buttons()[0].savedTextIsKey);
    ASSERT_NE(labelled->tooltip(), nullptr);
    EXPECT_FLOAT_EQ(iconOnly->dimensions.x, 30.0f);
    // The text keeps its words.
    auto* text = dynamic_cast<gui::Text*>(box->flow()->children.back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), "Literal");

    // Wide again: the label and the left alignment return.
    box->setShowTexts(true);
    layout();
    EXPECT_GT(labelled->dimensions.x, 30.0f);
    bool isKey = false;
    EXPECT_EQ(labelled->label().getText(&isKey), "EXIT");
    EXPECT_TRUE(isKey);
    EXPECT_TRUE(box->buttons()[0].savedText.empty());
}

TEST_F(TopPanelTest, ANewLabelWaitsInTheTooltipOfAnIconButton) {
    auto box = panel().addToolbox(0, 0);
    Shared<gui::Button> button = panel().addButton(*box, "MATCH", "icons/x.webp", [] {});
    layout();
    box->setShowTexts(false);
    layout();
    ASSERT_FLOAT_EQ(button->dimensions.x, 30.0f);

    // A square icon button never shows a text: it would wrap into a column over its neighbours.
    panel().setButtonText(*button, "Northern Harbour Rovers versus...", false);
    layout();
    EXPECT_FLOAT_EQ(button->dimensions.x, 30.0f);
    EXPECT_EQ(button->label().getText(), "");
    EXPECT_EQ(box->buttons()[0].savedText, "Northern Harbour Rovers versus...");
    EXPECT_FALSE(box->buttons()[0].savedTextIsKey);

    // With room again the new label comes back; while labels show, it is set at once.
    box->setShowTexts(true);
    layout();
    EXPECT_EQ(button->label().getText(), "Northern Harbour Rovers versus...");
    EXPECT_GT(button->dimensions.x, 30.0f);
    panel().setButtonText(*button, "MATCH", true);
    bool isKey = false;
    EXPECT_EQ(button->label().getText(&isKey), "MATCH");
    EXPECT_TRUE(isKey);
}

TEST_F(TopPanelTest, TheDecisionComparesTheWidestSidesWithTheWindowWidth) {
    auto box = panel().addToolbox(0, 0);
    // Forty labelled buttons are wider than the 1280-point window: icons.
    std::vector<Shared<gui::Button>> buttons;
    for (int i = 0; i < 40; ++i) buttons.push_back(panel().addButton(*box, "Export", false, [] {}, {}, {}));
    Shared<gui::Button> button = buttons.front();
    layout();
    EXPECT_EQ(box->showTexts(), std::optional<bool>(false));
    EXPECT_FLOAT_EQ(button->dimensions.x, 30.0f);
    // The maxima keep the widest width seen: the next pass decides nothing new.
    layout();
    EXPECT_EQ(box->showTexts(), std::optional<bool>(false));
    // A new element resets the measures; a short label fits again.
    box.reset();
    auto small = panel().addToolbox(0, 0);
    Shared<gui::Button> shortOne = panel().addButton(*small, "EXIT", "icons/x.webp", [] {});
    layout();
    EXPECT_EQ(small->showTexts(), std::optional<bool>(true));
    EXPECT_GT(shortOne->dimensions.x, 30.0f);
}

// The panel shares the top bar with the menu bar, the language button, the workspace name and the
// right corner: a side that fits the window alone but not beside them turns into icons.
TEST_F(TopPanelTest, TheDecisionCountsTheRestOfTheTopBar) {
    layout();
    gui::Widget* place = panel().leftFlow()->parent.lock().get();
    ASSERT_NE(place, nullptr);
    gui::Widget* bar = place->parent.lock().get();
    ASSERT_NE(bar, nullptr);
    float beside = 0.0f;
    for (const Shared<gui::Widget>& child : bar->children)
        if (child.get() != place && child->isVisible()) beside += child->dimensions.x;
    ASSERT_GT(beside, 60.0f) << "the menu bar alone is wider";
    gui::Widget* top = panel().leftFlow()->getTopWidget();
    ASSERT_NE(top, nullptr);
    const float window = top->dimensions.x;

    struct Case {
        const char* what;
        float filler;  // the width of a fixed block beside the labelled button
        bool texts;
    };
    const Case cases[] = {
        {"fits beside the rest of the bar", 200.0f, true},
        {"fits the window alone, not beside the rest", window - beside / 2 - 120.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = panel().addToolbox(0, 0);
        Shared<gui::Button> button = panel().addButton(*box, "EXPORT", "icons/x.webp", [] {});
        Shared<gui::Flow> flow = panel().addFlow(*box);
        gui::makeChild<gui::Empty>(*flow)->setDimensions({c.filler, 20.0f});
        layout();
        layout();
        EXPECT_EQ(box->showTexts(), std::optional<bool>(c.texts));
        EXPECT_EQ(button->dimensions.x > 30.0f, c.texts);
    }
}

TEST_F(TopPanelTest, RefreshDropsButtonsThatAreGone) {
    auto box = panel().addToolbox(1, 0);
    Shared<gui::Button> a = panel().addButton(*box, "A", false, [] {}, {}, {});
    panel().addButton(*box, "B", false, [] {}, {}, {});
    a->removeFromParent();
    a.reset();
    ASSERT_EQ(box->buttons().size(), 2u);
    box->refresh();
    EXPECT_EQ(box->buttons().size(), 1u);
}

}  // namespace
