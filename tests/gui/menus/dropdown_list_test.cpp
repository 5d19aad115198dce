// The dropdown list headless: items, selection and its deferred notification, the list it opens
// as a context menu (row values, headers, preselection, width) and its layout element.

#include <string>
#include <vector>

#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "menu_test_support.h"

namespace {

using gui::ContextMenu;
using gui::DropdownList;

class DropdownListTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        dropdown = gui::makeChild<DropdownList>(*root);
        dropdown->setPosition({200, 150});
        dropdown->setOnSelect(card, [this](std::string_view key) { notified.emplace_back(key); });
        settle();
    }

    void addItems() {
        dropdown->addItem("red", "Red", false, {});
        dropdown->addItem("colours", "COLOURS", true, gui::ItemIcon{.header = true});
        dropdown->addItem("green", "GREEN", true, {});
        dropdown->addItem("blue", "", true, {});
    }

    Shared<ContextMenu> openMenu() {
        dropdown->openList();
        settle();
        return std::dynamic_pointer_cast<ContextMenu>(dropdown->openMenu());
    }

    WatcherMaster card;
    Shared<DropdownList> dropdown;
    std::vector<std::string> notified;
};

TEST_F(DropdownListTest, StartsEmptyWithTheDefaultSizeAndButtons) {
    EXPECT_EQ(dropdown->dimensions, (Vec2f{128, 24}));
    EXPECT_EQ(dropdown->mainButton()->dimensions, (Vec2f{128, 24}));
    // The arrow sits inside the right end: 1.25 heights wide less the two 1-unit insets.
    EXPECT_EQ(dropdown->arrowButton()->position, (Vec2f{128 - 30 + 1, 1}));
    EXPECT_EQ(dropdown->arrowButton()->dimensions, (Vec2f{28, 22}));
    EXPECT_TRUE(dropdown->getSelectedKey().empty());
}

TEST_F(DropdownListTest, AnItemWithoutTextShowsItsKeyUntranslated) {
    addItems();
    const auto& items = dropdown->items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].text, "blue");
    EXPECT_FALSE(items[3].translate);
    EXPECT_TRUE(items[2].translate);
    EXPECT_TRUE(items[1].header);
}

TEST_F(DropdownListTest, SelectionShowsTheItemAndNotifiesAfterTheCurrentEvent) {
    addItems();
    dropdown->select("red", false, false);
    EXPECT_EQ(dropdown->mainButton()->label().getText(), "Red");
    runPosted();
    EXPECT_TRUE(notified.empty()) << "a silent selection notifies nobody";

    dropdown->select("green", true, false);
    bool isKey = false;
    EXPECT_EQ(dropdown->mainButton()->label().getText(&isKey), "GREEN");
    EXPECT_TRUE(isKey);
    EXPECT_TRUE(notified.empty());
    runPosted();
    EXPECT_EQ(notified, (std::vector<std::string>{"green"}));

    dropdown->select("blue", true, true);
    EXPECT_EQ(notified, (std::vector<std::string>{"green", "blue"}));
}

TEST_F(DropdownListTest, AnUnknownKeyIsStoredAndChangesNothingElse) {
    addItems();
    dropdown->select("red", false, false);
    dropdown->select("purple", true, true);
    EXPECT_EQ(dropdown->getSelectedKey(), "purple");
    EXPECT_EQ(dropdown->mainButton()->label().getText(), "Red");
    EXPECT_TRUE(notified.empty());
}

TEST_F(DropdownListTest, ADeferredNotificationIsDroppedWithTheDropdown) {
    addItems();
    dropdown->select("red", true, false);
    dropdown->removeFromParent();
    dropdown.reset();
    runPosted();
    EXPECT_TRUE(notified.empty());
}

TEST_F(DropdownListTest, TheListNumbersItsRowsAndKeepsHeadersOutOfReach) {
    addItems();
    auto menu = openMenu();
    ASSERT_TRUE(menu);
    std::vector<u32> ids;
    for (const ContextMenu::Entry& entry : menu->entries()) ids.push_back(entry.id);
    // A separator before the header (which is not the first item), the header at 2237 + 1.
    EXPECT_EQ(ids, (std::vector<u32>{100, 0, 2238, 102, 103}));
    const ContextMenu::Entry& header = menu->entries()[2];
    EXPECT_FALSE(header.button->isEnabled());
    EXPECT_EQ(header.height, 22);
    EXPECT_EQ(menu->entries()[0].height, 28);
    ASSERT_TRUE(menu->params());
    EXPECT_EQ(menu->params()->position, (Vec2f{200, 150}));
    EXPECT_EQ(menu->params()->width, 128);
    EXPECT_FALSE(menu->params()->selected);
}

TEST_F(DropdownListTest, ChoosingARowSelectsItsItemThroughTwoQueuedSteps) {
    addItems();
    dropdown->select("red", false, false);
    auto menu = openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->params()->selected, 100u);
    EXPECT_TRUE(menu->entries()[0].button->isAccent());
    clickAt(centreOf(*menu->entries()[4].button));
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_EQ(dropdown->getSelectedKey(), "blue");
    EXPECT_EQ(notified, (std::vector<std::string>{"blue"}));
    menu.reset();
    EXPECT_FALSE(dropdown->openMenu()) << "the tree held the list's last reference";
}

TEST_F(DropdownListTest, ADismissalOrADisabledDropdownSelectsNothing) {
    addItems();
    auto menu = openMenu();
    ASSERT_TRUE(menu);
    clickAt({700, 550});
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_TRUE(notified.empty());
    EXPECT_TRUE(dropdown->getSelectedKey().empty());

    menu.reset();
    dropdown->setEnabled(false);
    dropdown->openList();
    EXPECT_FALSE(dropdown->openMenu());
    EXPECT_FALSE(dropdown->mainButton()->isEnabled());
}

TEST_F(DropdownListTest, ANarrowDropdownOpensAListSixtyFourWide) {
    addItems();
    dropdown->setDimensions({40, 24});
    auto menu = openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->params()->width, 64);
    EXPECT_EQ(menu->dimensions.x, 74);
}

TEST_F(DropdownListTest, RemovingAndClearingKeepTheSelectedKey) {
    addItems();
    dropdown->addItem("red", "Second red", false, {});
    dropdown->select("red", false, false);
    dropdown->removeItem("red");
    ASSERT_EQ(dropdown->items().size(), 4u);
    EXPECT_EQ(dropdown->items().back().text, "Second red");
    EXPECT_EQ(dropdown->mainButton()->label().getText(), "Red");
    dropdown->clear();
    EXPECT_TRUE(dropdown->items().empty());
    EXPECT_EQ(dropdown->mainButton()->label().getText(), "");
    EXPECT_EQ(dropdown->getSelectedKey(), "red");
    dropdown->clearSelection();
    EXPECT_TRUE(dropdown->getSelectedKey().empty());
}

}  // namespace
