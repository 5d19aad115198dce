// The edit box's error look, its right-click menu (with real fonts, as menus size their rows
// from their labels) and its binding to an observable text.

#include <optional>
#include <string>
#include <vector>

#include "gui/menus/context_menu.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "util/co/watcher.h"
#include "util/signal.h"

namespace {

using gui::ContextMenu;
using gui::EditBox;

class EditBoxMenuTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        box = gui::makeChild<EditBox>(*root);
        box->setRect({20, 20}, {200, 24});
        box->setOnChange(card, [this] { ++changes; });
        frame();
        click(*box);
        type("hello");
    }

    ContextMenu* openMenu() {
        clickAt(centreOf(*box), MouseButton::Right);
        settle();
        for (const Shared<gui::Widget>& child : root->children) {
            if (child->getType() == gui::WidgetType::ContextMenu) return static_cast<ContextMenu*>(child.get());
        }
        return nullptr;
    }

    // Opens the menu, clicks the entry with the id and lets its answer arrive.
    void choose(u32 id) {
        ContextMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        std::optional<Vec2f> row;
        for (const ContextMenu::Entry& entry : menu->entries()) {
            if (entry.id == id) row = centreOf(*entry.button);
        }
        ASSERT_TRUE(row.has_value());
        // The click takes the menu (and its entries) away.
        clickAt(*row);
        for (int i = 0; i < 3; ++i) runPosted();
        settle();
    }

    WatcherMaster card;
    Shared<EditBox> box;
    int changes = 0;
};

TEST_F(EditBoxMenuTest, ErrorStateSwitchesBetweenTheTwoThemeColours) {
    const Vec4f clickable = root->getColor("clickable");
    const Vec4f red = root->getColor("red_semitransparent");
    EXPECT_EQ(box->bgColor(), clickable);
    box->setErrorState(1);
    EXPECT_EQ(box->bgColor(), red);
    box->setErrorState(2);
    EXPECT_EQ(box->bgColor(), red) << "an unknown state changes nothing";
    box->setErrorState(0);
    EXPECT_EQ(box->bgColor(), clickable);
}

TEST_F(EditBoxMenuTest, RightPressOpensSelectAllCopyPasteInThatOrder) {
    ContextMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<u32> ids;
    for (const ContextMenu::Entry& entry : menu->entries()) ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<u32>{1, 2, 3}));

    openMenu();
    int menus = 0;
    for (const Shared<gui::Widget>& child : root->children) menus += child->getType() == gui::WidgetType::ContextMenu;
    EXPECT_EQ(menus, 1) << "a second right press replaces the box's open menu";
}

TEST_F(EditBoxMenuTest, ChoicesSelectCopyAndPaste) {
    choose(1);
    EXPECT_EQ(box->model().selectedText(), "hello");
    choose(2);
    EXPECT_EQ(clipboard->text, "hello");

    clipboard->text = "bye";
    const int before = changes;
    choose(3);
    runPosted();
    EXPECT_EQ(box->getText(), "bye") << "paste replaces the selection";
    EXPECT_GT(changes, before) << "paste notifies the change";
}

TEST_F(EditBoxMenuTest, PasswordBoxesCopyNothingAndReadOnlyBoxesTakeNoPaste) {
    box->setPassword(true);
    choose(1);
    clipboard->text = "kept";
    choose(2);
    EXPECT_EQ(clipboard->text, "kept");

    box->setPassword(false);
    box->setEditable(false);
    clipboard->text = "pasted";
    choose(3);
    EXPECT_EQ(box->getText(), "hello");
}

TEST_F(EditBoxMenuTest, TheAnswerIsDroppedWhenTheBoxIsGone) {
    ContextMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const Vec2f copyRow = centreOf(*menu->entries()[1].button);
    clipboard->text = "kept";
    box->selectAll();
    box->removeFromParent();
    box.reset();
    clickAt(copyRow);
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(clipboard->text, "kept");
}

TEST_F(EditBoxMenuTest, BindingWritesBackChangedTextOnlyAndReportsEveryEmission) {
    Observable<std::string> name;
    name.value = "  start ";
    std::vector<std::string> seen;
    WatcherMaster owner;
    gui::bindEditBox(*box, owner, name, [&seen](std::string_view text) { seen.emplace_back(text); }, true);
    EXPECT_EQ(box->getText(), "  start ");
    EXPECT_TRUE(seen.empty()) << "not called at bind time";

    type("x");
    runPosted();
    EXPECT_EQ(name.value, "start x") << "trimmed on the way back";
    EXPECT_EQ(seen, (std::vector<std::string>{"start x"}));

    name.changed.emit(std::string("elsewhere"));
    EXPECT_EQ(seen.size(), 2u) << "every emission reaches the callback";
    EXPECT_EQ(box->getText(), "  start x") << "changes made elsewhere are not shown";

    box->removeFromParent();
    box.reset();
    name.changed.emit(std::string("after"));
    EXPECT_EQ(seen.size(), 2u) << "the subscription ends with the box";
}

}  // namespace

namespace {

class EditBoxTextInputTest : public gui_test::SyntheticEvents {};

TEST_F(EditBoxTextInputTest, FocusStartsPlatformTextInputOverTheBoxAndLosingItStops) {
    auto box = gui::makeChild<EditBox>(*root);
    box->setRect({20, 30}, {100, 24});
    frame();
    click(*box);
    EXPECT_TRUE(window.textInput);
    ASSERT_TRUE(window.textInputArea.has_value());
    EXPECT_EQ(*window.textInputArea, (GenericVec::Vec4<i32>{20, 30, 100, 24}));

    clickAt({300, 250});
    EXPECT_FALSE(window.textInput) << "a press outside stops it";

    root->setScale(2.0f);
    box->focus();
    ASSERT_TRUE(window.textInput);
    EXPECT_EQ(*window.textInputArea, (GenericVec::Vec4<i32>{40, 60, 200, 48})) << "the area is in window pixels";

    box->removeFromParent();
    box.reset();
    EXPECT_FALSE(window.textInput) << "a focused box stops it when it goes";
}

}  // namespace
