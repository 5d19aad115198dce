// The context menu headless: sizes of rows and menu, placement inside the window, the answer
// (after removal, at most once, 0 for a dismissal), preselection and the opening animation.

#include <optional>
#include <vector>

#include "gui/menus/context_menu.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "menu_test_support.h"
#include "util/render/texture.h"

namespace {

using gui::ContextMenu;

class ContextMenuTest : public gui_test::MenuFixture {
protected:
    Shared<ContextMenu> open(std::optional<ContextMenu::Params> params = std::nullopt) {
        return ContextMenu::create(handle, *anchor(), std::move(params));
    }

    Shared<gui_test::TestWidget> anchor() {
        if (!anchor_) anchor_ = add(*root, {10, 10}, {50, 20});
        return anchor_;
    }

    void record(ContextMenu& menu) {
        menu.setOnSubmit(card, [this](u32 id) { answers.push_back(id); });
    }

    ContextMenu::ItemStyle withIcon() {
        ContextMenu::ItemStyle style;
        style.icon = std::make_shared<Texture>();
        return style;
    }

    gui::WidgetHandle handle;
    WatcherMaster card;
    std::vector<u32> answers;
    Shared<gui_test::TestWidget> anchor_;
};

TEST_F(ContextMenuTest, EmptyMenusAreTenWideOrTheirWidthAndTen) {
    auto menu = open();
    settle();
    EXPECT_EQ(menu->dimensions.x, 10);

    auto fixed = open(ContextMenu::Params{.position = {100, 100}, .width = 150});
    settle();
    EXPECT_EQ(fixed->dimensions.x, 160);
    EXPECT_FALSE(isAttached(*menu)) << "a second menu through the same handle closes the first";
}

TEST_F(ContextMenuTest, RowsTakeTheWidestLabelWithTheIconAndPadding) {
    auto menu = open(std::nullopt);
    menu->addButton(1, "Rename", false, {});
    menu->addButton(2, "Rename", false, withIcon());
    menu->addSeparator();
    settle();
    const auto& entries = menu->entries();
    ASSERT_EQ(entries.size(), 3u);
    const float label = entries[0].button->label().contentWidth();
    ASSERT_GT(label, 20.0f);
    // The icon row is the widest: label + 24 + its row height, + 8 for every row.
    const float rowWidth = label + 24 + 28 + 8;
    EXPECT_FLOAT_EQ(entries[0].button->dimensions.x, rowWidth);
    EXPECT_FLOAT_EQ(entries[1].button->dimensions.x, rowWidth);
    EXPECT_EQ(entries[1].button->dimensions.y, 28);
    EXPECT_EQ(entries[2].separator->dimensions, (Vec2f{rowWidth, 2}));
    EXPECT_EQ(entries[2].id, 0u);
    EXPECT_FLOAT_EQ(menu->dimensions.x, rowWidth + 2);
    EXPECT_FLOAT_EQ(menu->dimensions.y, menu->content()->dimensions.y);
}

TEST_F(ContextMenuTest, ParamsWidthWinsOverLabelsAndSeparatorsAddNoWidth) {
    auto separators = open();
    separators->addSeparator();
    separators->addSeparator();
    settle();
    EXPECT_EQ(separators->dimensions.x, 10);
    EXPECT_EQ(separators->entries()[0].separator->dimensions, (Vec2f{8, 2}));

    auto menu = open(ContextMenu::Params{.position = {20, 20}, .width = 40});
    menu->addButton(1, "A label far wider than forty units", false, {});
    settle();
    EXPECT_EQ(menu->entries()[0].button->dimensions.x, 48);
    EXPECT_EQ(menu->dimensions.x, 50);
}

// A label that wraps at the menu's width makes its row as tall as its lines: the next row starts
// below it instead of under its second line. Rows that fit one line keep their height.
TEST_F(ContextMenuTest, ARowIsAsTallAsItsWrappedLabel) {
    auto menu = open(ContextMenu::Params{.position = {20, 20}, .width = 200});
    menu->addButton(1, "Montage from selected tags (Open in video editor)", false, withIcon());
    menu->addButton(2, "Cut selected", false, withIcon());
    settle();
    const auto& entries = menu->entries();
    gui::Button& tall = *entries[0].button;
    gui::Button& next = *entries[1].button;
    EXPECT_GT(tall.dimensions.y, 40.0f) << "two lines or more";
    EXPECT_LE(tall.label().contentHeight(), tall.dimensions.y);
    EXPECT_GE(next.cachedPosition.y, tall.cachedPosition.y + tall.dimensions.y);
    EXPECT_EQ(next.dimensions.y, 28);
    EXPECT_EQ(tall.dimensions.x, next.dimensions.x);
    const float labelBottom = tall.label().cachedPosition.y + tall.label().contentHeight();
    EXPECT_LE(labelBottom, tall.cachedPosition.y + tall.dimensions.y) << "the label stays inside its row";

    // Wide enough for one line: the usual height, however often the menu is laid out.
    auto wide = open();
    wide->addButton(1, "Montage from selected tags (Open in video editor)", false, withIcon());
    settle();
    settle();
    EXPECT_EQ(wide->entries()[0].button->dimensions.y, 28);
}

// A menu placed at a point only measures its width from its rows, and a title counts: a menu whose
// only line is a long title is as wide as that title.
TEST_F(ContextMenuTest, APointPlacedMenuIsAsWideAsItsRowsAndTitles) {
    auto menu = open(ContextMenu::Params{.position = {100, 100}});
    menu->addTitle({.text = "Nothing to add yet: make a tag first", .iconPath = "icons/plus_white.webp"});
    menu->addButton(1, "New", false, {});
    settle();
    const float title = menu->content()->children.front()->dimensions.x;
    EXPECT_GT(title, 150.0f);
    EXPECT_GE(menu->dimensions.x, title);
    EXPECT_EQ(menu->entries()[0].button->dimensions.y, 28) << "the short row stays one line high";
}

TEST_F(ContextMenuTest, AButtonRowOfFourIsFourCellsWideWhateverItsLabels) {
    auto menu = open();
    ContextMenu::ButtonRow row{.height = 40};
    for (u32 id = 1; id <= 4; ++id) row.items.push_back({.id = id, .text = "x", .iconPath = "icons/a.webp"});
    menu->addButtonRow(row);
    settle();
    const auto& entries = menu->entries();
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_NE(entries[0].buttonRow, nullptr);
    EXPECT_EQ(entries[1].buttonRow, nullptr) << "only the first entry of a row holds the grid";
    EXPECT_EQ(entries[0].buttonRow->dimensions, (Vec2f{200, 40}));
    EXPECT_EQ(menu->dimensions.x, 202);
}

TEST_F(ContextMenuTest, TheMenuKeepsThirtyTwoUnitsFromTheRightAndBottomEdges) {
    struct Case {
        Vec2f at;
        int rows;
        Vec2f expected;  // negative: the coordinate is checked against the window edge instead
    };
    const Vec2f window = root->dimensions;
    ASSERT_EQ(window, (Vec2f{800, 600}));
    const Case cases[] = {
        {{100, 100}, 3, {100, 100}},
        {{790, 100}, 3, {-1, 100}},
        {{100, 590}, 3, {100, -1}},
        // Taller than the window: height cut to the window, top at 0.
        {{100, 100}, 40, {100, 0}},
    };
    for (const Case& c : cases) {
        auto menu = open(ContextMenu::Params{.position = c.at, .width = 100});
        for (int i = 0; i < c.rows; ++i) menu->addButton(static_cast<u32>(i + 1), "Row", false, {});
        settle();
        const Vec2f at = menu->position;
        const Vec2f size = menu->dimensions;
        if (c.expected.x >= 0)
            EXPECT_EQ(at.x, c.expected.x);
        else
            EXPECT_EQ(at.x + size.x, window.x - 32);
        if (c.expected.y >= 0)
            EXPECT_EQ(at.y, c.expected.y);
        else
            EXPECT_EQ(at.y + size.y, window.y - 32);
        EXPECT_LE(size.y, window.y);
    }
}

TEST_F(ContextMenuTest, AChoiceIsReportedOnceAfterTheMenuHasLeft) {
    auto menu = open(ContextMenu::Params{.position = {100, 100}, .width = 120});
    menu->addButton(7, "Seven", false, {});
    menu->addButton(8, "Eight", false, {});
    std::vector<bool> attachedWhenAnswered;
    menu->setOnSubmit(card, [&](u32 id) {
        answers.push_back(id);
        attachedWhenAnswered.push_back(isAttached(*menu));
    });
    settle();
    const Vec2f first = centreOf(*menu->entries()[0].button);
    const Vec2f second = centreOf(*menu->entries()[1].button);
    // Both presses land before the queue runs: the second click finds no callable any more.
    press(first);
    gui::Event up = gui::Event::pointer(gui::EventKind::MouseUp, static_cast<i32>(first.x), static_cast<i32>(first.y),
                                        MouseButton::Left);
    menu->onEvent(up);
    gui::Event down = gui::Event::pointer(gui::EventKind::MouseDown, static_cast<i32>(second.x),
                                          static_cast<i32>(second.y), MouseButton::Left);
    menu->onEvent(down);
    up.mouse.x = static_cast<i32>(second.x);
    up.mouse.y = static_cast<i32>(second.y);
    menu->onEvent(up);
    EXPECT_TRUE(answers.empty()) << "nothing is answered inside the event dispatch";
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(answers, (std::vector<u32>{7}));
    EXPECT_EQ(attachedWhenAnswered, (std::vector<bool>{false}));
    EXPECT_FALSE(menu->hasSubmitCallback());
}

TEST_F(ContextMenuTest, ALeftPressOutsideDismissesWithZeroAndOtherInputIsSwallowed) {
    auto below = add(*root, {400, 400}, {100, 100});
    std::vector<gui::Widget*> reached;
    below->eventLog = &reached;
    // The menu is added after the widget, so it is above it.
    auto menu = open(ContextMenu::Params{.position = {100, 100}, .width = 120});
    menu->addButton(1, "One", false, {});
    std::vector<bool> attachedWhenAnswered;
    menu->setOnSubmit(card, [&](u32 id) {
        answers.push_back(id);
        attachedWhenAnswered.push_back(isAttached(*menu));
    });
    settle();

    EXPECT_TRUE(pointer(gui::EventKind::MouseDown, {450, 450}, MouseButton::Right));
    EXPECT_TRUE(key(gui::KeyEscape));
    runPosted();
    EXPECT_TRUE(isAttached(*menu));
    EXPECT_TRUE(answers.empty());

    gui::Event down = gui::Event::pointer(gui::EventKind::MouseDown, 450, 450, MouseButton::Left);
    EXPECT_TRUE(menu->onEvent(down));
    EXPECT_FALSE(isAttached(*menu)) << "removed at once";
    EXPECT_TRUE(answers.empty());
    runPosted();
    EXPECT_EQ(answers, (std::vector<u32>{0}));
    EXPECT_EQ(attachedWhenAnswered, (std::vector<bool>{false}));
    EXPECT_TRUE(reached.empty()) << "nothing reached the widget beneath the open menu";
}

TEST_F(ContextMenuTest, PressesOnTheMenuThatNoRowTakesDoNothing) {
    auto menu = open(ContextMenu::Params{.position = {100, 100}, .width = 120});
    menu->addButton(1, "One", false, {});
    menu->addSeparator();
    ContextMenu::ItemStyle disabled;
    disabled.enabled = false;
    menu->addButton(2, "Information", false, std::move(disabled));
    menu->addTitle({.text = "Title", .iconPath = "icons/plus_white.webp"});
    record(*menu);
    settle();
    const auto& entries = menu->entries();
    clickAt(centreOf(*entries[1].separator));
    clickAt(centreOf(*entries[2].button));
    clickAt(centreOf(*menu->content()->children.back()));
    runPosted();
    runPosted();
    EXPECT_TRUE(isAttached(*menu));
    EXPECT_TRUE(answers.empty());
}

TEST_F(ContextMenuTest, AMenuWhoseOwnerIsGoneIgnoresRowsButClosesOnAPressOutside) {
    auto menu = open(ContextMenu::Params{.position = {100, 100}, .width = 120});
    menu->addButton(1, "One", false, {});
    {
        WatcherMaster gone;
        menu->setOnSubmit(gone, [this](u32 id) { answers.push_back(id); });
    }
    settle();
    clickAt(centreOf(*menu->entries()[0].button));
    runPosted();
    runPosted();
    EXPECT_TRUE(isAttached(*menu)) << "a row choice without a live callable leaves the menu open";
    press({600, 500});
    EXPECT_FALSE(isAttached(*menu)) << "it does not keep the window blocked";
    runPosted();
    EXPECT_TRUE(answers.empty());
}

TEST_F(ContextMenuTest, APreselectedEntryOpensUnderThePositionAccented) {
    auto menu = open(ContextMenu::Params{.position = {200, 300}, .width = 100, .selected = 12});
    menu->addButton(10, "Ten", false, {});
    menu->addButton(11, "Eleven", false, {});
    menu->addButton(12, "Twelve", false, {});
    settle();
    gui::Button* third = menu->entries()[2].button;
    EXPECT_TRUE(third->isAccent());
    EXPECT_FALSE(menu->entries()[0].button->isAccent());
    ASSERT_GT(third->position.y, 0);
    EXPECT_FLOAT_EQ(menu->position.y, 300 - third->position.y);
    EXPECT_FLOAT_EQ(menu->getAbsolutePosition().y + third->position.y, 300);

    auto unknown = open(ContextMenu::Params{.position = {200, 300}, .width = 100, .selected = 99});
    unknown->addButton(10, "Ten", false, {});
    settle();
    EXPECT_EQ(unknown->position, (Vec2f{200, 300}));
}

TEST_F(ContextMenuTest, TheMenuUnfoldsOverTwentyTicksOrAtOnceWithoutAnimations) {
    auto menu = open();
    settle();
    EXPECT_EQ(menu->openProgress(), 0.0f);
    tick(5);
    frame();
    EXPECT_GT(menu->openProgress(), 0.5f);
    EXPECT_LT(menu->openProgress(), 1.0f);
    tick(20);
    frame();
    EXPECT_EQ(menu->openProgress(), 1.0f);

    root->setAnimationsDisabled(true);
    auto instant = open();
    EXPECT_EQ(instant->openProgress(), 1.0f);
}

TEST_F(ContextMenuTest, ClosingTheHandleRemovesTheMenuWithoutAnAnswer) {
    auto menu = open();
    menu->addButton(1, "One", false, {});
    record(*menu);
    handle.close();
    EXPECT_FALSE(isAttached(*menu));
    runPosted();
    EXPECT_TRUE(answers.empty());
    handle.close();
}

}  // namespace
