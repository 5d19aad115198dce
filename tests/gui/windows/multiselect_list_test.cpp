// The multi-select list: the caption fitted with the program's fonts, the selection, the popup's
// order, search and rows.

#include <gtest/gtest.h>

#include "gui/popups/popup_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/multiselect_list.h"
#include "gui/widgets/text.h"

namespace {

using Indices = std::vector<u32>;

class MultiselectTest : public gui_test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        list = gui::makeChild<gui::MultiselectList>(*root);
        list->setRect({20, 20}, {400, 24});
        const char* names[] = {"Epsilon", "alpha", "Delta", "Beta", "Gamma"};
        for (u32 i = 0; i < 5; ++i) list->setItem(i, names[i]);
        list->setOnChange(owner, [this](Indices selection) { changes.push_back(std::move(selection)); });
        frame();
    }
    void TearDown() override {
        list.reset();
        PopupFixture::TearDown();
    }
    std::string caption() { return list->captionButton()->label().getText(); }

    WatcherMaster owner;
    Shared<gui::MultiselectList> list;
    std::vector<Indices> changes;
};

TEST_F(MultiselectTest, TheCaptionJoinsTheSelectedTextsAndCountsWhatDoesNotFit) {
    EXPECT_EQ(caption(), "") << "nothing selected";
    list->setSelected(0, true, false);
    list->setSelected(3, true, false);
    EXPECT_EQ(caption(), "Epsilon, Beta");

    for (u32 i = 0; i < 5; ++i) list->setSelected(i, true, false);
    list->setDimensions({200, 24});
    frame();
    const std::string narrow = caption();
    EXPECT_TRUE(narrow.starts_with("Epsilon, ")) << "[" << narrow << "]";
    EXPECT_TRUE(narrow.ends_with(",  (+2)") || narrow.ends_with(",  (+3)") || narrow.ends_with(",  (+4)")) << "[" << narrow << "]";

    list->setDimensions({90, 24});
    frame();
    EXPECT_EQ(caption(), " (+5)") << "not even the first fits";
    list->setDimensions({900, 24});
    frame();
    EXPECT_EQ(caption(), "Epsilon, alpha, Delta, Beta, Gamma") << "a resize refreshes the caption";
    EXPECT_TRUE(changes.empty()) << "no notification without notify";
}

TEST_F(MultiselectTest, SelectionChangesNotifyTheWholeSelectionAndIndicesOutsideAreIgnored) {
    list->setSelected(2, true, true);
    list->setSelected(2, true, true);
    list->toggleAll();
    list->toggleAll();
    list->setSelected(9, true, true);
    EXPECT_FALSE(list->isSelected(9));
    list->removeItem(9);
    EXPECT_EQ(changes, (std::vector<Indices>{{2}, {0, 1, 2, 3, 4}, {}}));
    list->setItem(7, "Late");
    EXPECT_EQ(list->getCount(), 8u);
    EXPECT_EQ(list->displayText(6), "");
    list->clear();
    list->toggleAll();
    EXPECT_EQ(changes.back(), Indices{});
}

TEST_F(MultiselectTest, ThePopupListsSelectedItemsFirstEachGroupInByteOrder) {
    list->setSelected(4, true, false);
    list->setSelected(2, true, false);
    EXPECT_EQ(list->popupOrder(), (Indices{2, 4, 3, 0, 1})) << "Delta Gamma | Beta Epsilon alpha";
    list->setSortAlphabetically(false);
    EXPECT_EQ(list->popupOrder(), (Indices{2, 4, 0, 1, 3}));
}

TEST_F(MultiselectTest, SearchFiltersWithoutRegardToCaseAndSelectAllShowsEveryRowAgain) {
    list->setItem(5, "ΣΟΦΊΑ");
    list->setItem(6, "Привет");
    hover({30, 30});
    list->openPopup();
    ASSERT_NE(list->popupWindow(), nullptr);
    EXPECT_EQ(list->visibleRows().size(), 7u);
    list->setSearchText("ALP");
    EXPECT_EQ(list->visibleRows(), Indices{1});
    list->setSearchText("σοφ");
    EXPECT_EQ(list->visibleRows(), Indices{5});
    list->setSearchText("ПРИ");
    EXPECT_EQ(list->visibleRows(), Indices{6});
    list->setSearchText("");
    EXPECT_EQ(list->visibleRows().size(), 7u);
    EXPECT_TRUE(gui::containsIgnoringCase("Élan", "éL"));
    EXPECT_FALSE(gui::containsIgnoringCase("abc", "abd"));
}

TEST_F(MultiselectTest, TickingARowNotifiesOnceAndReopeningKeepsOnePopup) {
    hover({30, 30});
    list->openPopup();
    gui::Widget* popup = list->popupWindow();
    const std::size_t before = root->children.size();
    list->openPopup();
    EXPECT_EQ(list->popupWindow(), popup);
    EXPECT_EQ(root->children.size(), before) << "no second window";
    frame();
    // The first row's check box, as the window lays it out.
    std::vector<u32> rows = list->visibleRows();
    ASSERT_FALSE(rows.empty());
    gui::Widget* rowList = nullptr;
    std::function<void(gui::Widget&)> find = [&](gui::Widget& w) {
        for (auto& c : w.children) {
            if (!c->children.empty() && dynamic_cast<gui::CheckBox*>(c->children.front().get()) && !rowList) rowList = &w;
            find(*c);
        }
    };
    find(*popup);
    ASSERT_NE(rowList, nullptr);
    auto* box = static_cast<gui::CheckBox*>(rowList->children.front()->children.front().get());
    box->setState(true, true);
    drain();
    EXPECT_EQ(changes, (std::vector<Indices>{{rows.front()}}));
    EXPECT_EQ(caption(), list->displayText(rows.front()));

    list.reset();
    root->children.erase(std::remove_if(root->children.begin(), root->children.end(),
                                        [](const Shared<gui::Widget>& w) { return w->getType() == gui::WidgetType::MultiselectList; }),
                         root->children.end());
    EXPECT_EQ(root->children.size(), before - 2) << "the popup goes with the list";
}

}  // namespace
