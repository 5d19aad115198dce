// The label icon grid drawn offscreen: selected labels at full strength, the others faint, and
// the clicks that toggle them.

#include <gtest/gtest.h>

#include "cards/labels/label_icon_grid.h"
#include "gui/widgets/button.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "util/co/watcher.h"

namespace {

using guitest::Pixels;

Uuid labelUuid(u8 fill) {
    Uuid uuid;
    uuid.bytes.fill(fill);
    return uuid;
}

// The grid's buttons in list order (each sits in a cell of its own).
std::vector<Shared<gui::Button>> gridButtons(gui::Widget& widget) {
    std::vector<Shared<gui::Button>> buttons;
    for (const Shared<gui::Widget>& child : widget.children) {
        if (auto button = std::dynamic_pointer_cast<gui::Button>(child)) {
            buttons.push_back(button);
        } else {
            for (Shared<gui::Button>& inner : gridButtons(*child)) buttons.push_back(std::move(inner));
        }
    }
    return buttons;
}

class LabelIconGridRender : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        target = std::make_unique<Framebuffer>(*renderer);
        // Five buttons of 32 with four gaps of 4.
        offscreen = makeOffscreen(*target, 176, 32);
        offscreen->setClearColor({0.12f, 0.13f, 0.16f, 1});
        // A screen's panel of fixed size holds the grid, whose width follows it.
        panel = gui::makeChild<guitest::DrawnWidget>(*offscreen);
        panel->setDimensions({176, 32});
        grid = gui::makeChild<gui::Grid>(*panel);
    }
    void TearDown() override {
        grid.reset();
        panel.reset();
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }

    void runPosted() { gui::runQueue(*root->getPhysicalWindow()->eventQueue()); }

    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    Shared<guitest::DrawnWidget> panel;
    Shared<gui::Grid> grid;
    WatcherMaster watchers;
};

// Square and heart selected, circle, star and smile not: the filled middle of a selected icon is
// white, that of an unselected one only a little lighter than the plate around it.
TEST_F(LabelIconGridRender, SelectedIconsFullOthersFaint) {
    const std::vector<LabelOrderEntry> labels = {
        {labelUuid(1), LabelIcon::square}, {labelUuid(2), LabelIcon::circle}, {labelUuid(3), LabelIcon::heart},
        {labelUuid(4), LabelIcon::star},   {labelUuid(5), LabelIcon::smile},
    };
    buildLabelIconGrid(labels, watchers, *grid, {}, {labelUuid(1), labelUuid(3)});
    ASSERT_EQ(grid->columns(), 5u);
    ASSERT_EQ(grid->rows(), 1u);
    const std::vector<Shared<gui::Button>> buttons = gridButtons(*grid);
    ASSERT_EQ(buttons.size(), 5u);
    const float alphas[] = {1.0f, 0.25f, 1.0f, 0.25f, 0.25f};
    for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->iconColor().w, alphas[i]) << i;

    const Pixels pixels = renderOffscreen(*offscreen, *target);
    pixels.savePng("label_icon_grid.png");
    // The middle of each button; the plate just inside a button's corner.
    auto middle = [&](int index) { return pixels.at(index * 36 + 16, 16); };
    const gltest::Rgba plate = pixels.at(3, 3);
    EXPECT_GE(gltest::brightness(middle(0)), 3 * 235) << middle(0);
    EXPECT_GE(gltest::brightness(middle(2)), 3 * 235) << middle(2);
    for (const int faint : {1, 3}) {
        EXPECT_GT(gltest::brightness(middle(faint)), gltest::brightness(plate) + 30) << faint << middle(faint);
        EXPECT_LT(gltest::brightness(middle(faint)), 3 * 160) << faint << middle(faint);
    }
}

// A click toggles its label in the shared selection, reports the whole selection (with a
// selected uuid of no entry) and updates only the clicked button; the caller's set stays as it
// was, and once the owner is gone clicks do nothing.
TEST_F(LabelIconGridRender, ClicksToggleTheSharedSelection) {
    const Uuid stray = labelUuid(9);
    const LabelSelection selected = {stray};
    const std::vector<LabelOrderEntry> labels = {
        {labelUuid(1), LabelIcon::square}, {labelUuid(2), LabelIcon::circle}, {labelUuid(2), LabelIcon::star}};
    std::vector<LabelSelection> reported;
    buildLabelIconGrid(labels, watchers, *grid, [&](const LabelSelection& now) { reported.push_back(now); }, selected);
    const std::vector<Shared<gui::Button>> buttons = gridButtons(*grid);
    ASSERT_EQ(buttons.size(), 3u);
    for (const auto& button : buttons) EXPECT_EQ(button->iconColor().w, 0.25f);

    buttons[1]->click();
    runPosted();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], (LabelSelection{stray, labelUuid(2)}));
    EXPECT_EQ(buttons[1]->iconColor().w, 1.0f);
    // The third entry names the same label: its alpha is left as it was.
    EXPECT_EQ(buttons[2]->iconColor().w, 0.25f);

    buttons[2]->click();
    runPosted();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], LabelSelection{stray});
    EXPECT_EQ(buttons[2]->iconColor().w, 0.25f);
    EXPECT_EQ(selected, LabelSelection{stray});

    watchers.cancelAll();
    buttons[0]->click();
    runPosted();
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(buttons[0]->iconColor().w, 0.25f);
}

TEST_F(LabelIconGridRender, EmptyListAddsNoButtons) {
    buildLabelIconGrid({}, watchers, *grid, {}, {});
    EXPECT_EQ(grid->columns(), std::nullopt);
    EXPECT_EQ(grid->rows(), 1u);
    EXPECT_TRUE(gridButtons(*grid).empty());
}

}  // namespace
