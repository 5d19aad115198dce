// The item list builder headless: the widget tree for empty and filled lists, the check box and
// reorder interaction, onCheck refusing a change, click buttons, icons and rebuilding.

#include <gtest/gtest.h>

#include <algorithm>

#include "gui/components/item_list.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "util/render/texture.h"

namespace {

using gui::Button;
using gui::CheckBox;
using gui::Flow;

class ItemListTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        auto holder = add(*root, {0, 0}, {400, 600});
        list = gui::makeChild<Flow>(*holder);
        params.list = list.get();
        params.rowHeight = 24;
        params.iconScale = 0.7f;
        params.getItem = [this](size_t index, Shared<Button>&) {
            gui::ItemListEntry entry;
            entry.text = "item " + std::to_string(index);
            entry.checked = index < checkedCount;
            return entry;
        };
    }

    void build() {
        gui::buildItemList(owner, params);
        root->processLayout({});
        frame();
    }
    Flow& rows() { return dynamic_cast<Flow&>(*list->children.at(0)); }
    Flow& row(size_t i) { return dynamic_cast<Flow&>(*rows().children.at(i)); }
    template <class T>
    T& part(size_t rowIndex, size_t child) {
        return dynamic_cast<T&>(*row(rowIndex).children.at(child));
    }

    WatcherMaster owner;
    Shared<Flow> list;
    gui::ItemListParams params;
    size_t checkedCount = 0;
    std::vector<std::pair<size_t, int>> clicks;
    std::vector<std::pair<size_t, bool>> checks;
};

TEST_F(ItemListTest, EmptyListWithNoResultsAddAndHiding) {
    params.showNoResults = true;
    params.hideWhenEmpty = true;
    int added = 0;
    params.onAdd = [&] { ++added; };
    build();
    ASSERT_EQ(list->children.size(), 3u);
    EXPECT_TRUE(rows().children.empty());
    auto* text = dynamic_cast<gui::Text*>(list->children[1].get());
    ASSERT_TRUE(text);
    bool isKey = false;
    EXPECT_EQ(text->getText(&isKey), "NO_RESULTS_FOUND");
    EXPECT_TRUE(isKey);
    auto* add = dynamic_cast<Button*>(list->children[2].get());
    ASSERT_TRUE(add);
    EXPECT_FALSE(list->isVisible()) << "hidden together with its ADD button";
    EXPECT_FALSE(params.onAdd) << "moved out of the record";
    add->click();
    runPosted();
    EXPECT_EQ(added, 1);

    // Items again: the rebuild replaces the children and shows the list.
    params.clearFirst = true;
    params.count = 2;
    params.onAdd = [&] { ++added; };
    build();
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->children.size(), 2u) << "rows container and ADD; no NO_RESULTS_FOUND";
    EXPECT_EQ(rows().children.size(), 2u);
    EXPECT_EQ(part<Button>(1, 0).label().getText(), "item 1");
}

TEST_F(ItemListTest, ClickOnTheTextWorksTheCheckBoxUnlessReorderable) {
    for (const bool reorderable : {false, true}) {
        SCOPED_TRACE(reorderable ? "reorderable" : "plain");
        clicks.clear();
        checks.clear();
        params.clearFirst = true;
        params.count = 3;
        checkedCount = 1;
        params.onClick = [this](size_t i, int button) { clicks.emplace_back(i, button); };
        params.onCheck = [this](size_t i, bool state) {
            checks.emplace_back(i, state);
            return state;
        };
        if (reorderable) params.onReorder = [](int, int) {};
        build();
        auto& box0 = part<CheckBox>(0, 0);
        auto& box1 = part<CheckBox>(1, 0);
        EXPECT_TRUE(box0.getState());
        EXPECT_FALSE(box1.getState());
        EXPECT_EQ(rows().children.size(), 3u);
        // A handle flow inside the item button only when the rows can be dragged.
        const auto& parts = part<Button>(1, 1).children;
        const bool hasHandle = std::ranges::any_of(parts, [](const auto& w) { return dynamic_cast<Flow*>(w.get()); });
        EXPECT_EQ(hasHandle, reorderable);

        click(part<Button>(1, 1));
        runPosted();
        runPosted();
        EXPECT_EQ(clicks, (std::vector<std::pair<size_t, int>>{{1, MouseButton::Left}}));
        if (reorderable) {
            EXPECT_FALSE(box1.getState());
            EXPECT_TRUE(checks.empty());
        } else {
            EXPECT_TRUE(box1.getState());
            EXPECT_EQ(checks, (std::vector<std::pair<size_t, bool>>{{1, true}}));
        }
    }
}

TEST_F(ItemListTest, OnCheckMayRefuseAChange) {
    params.count = 2;
    params.onCheck = [this](size_t i, bool state) {
        checks.emplace_back(i, state);
        return !state;
    };
    build();
    auto& box = part<CheckBox>(0, 0);
    click(box);
    runPosted();
    runPosted();
    EXPECT_EQ(checks, (std::vector<std::pair<size_t, bool>>{{0, true}}));
    EXPECT_FALSE(box.getState()) << "flipped back at once";
}

TEST_F(ItemListTest, RightClickAndRemoveReportTheirRow) {
    params.count = 3;
    params.onClick = [this](size_t i, int button) { clicks.emplace_back(i, button); };
    std::vector<size_t> removed;
    params.onRemove = [&](size_t i) { removed.push_back(i); };
    params.decorateRow = [](size_t, Flow& row) { gui::makeChild<gui::Text>(row).get()->setText("deco"); };
    build();
    ASSERT_EQ(row(2).children.size(), 3u) << "remove button, decoration, item button";
    click(part<Button>(2, 2), MouseButton::Right);
    runPosted();
    click(part<Button>(1, 0));
    runPosted();
    EXPECT_EQ(clicks, (std::vector<std::pair<size_t, int>>{{2, MouseButton::Right}}));
    EXPECT_EQ(removed, (std::vector<size_t>{1}));
}

TEST_F(ItemListTest, WidthFollowsTheDirectionAndIconsTheirKind) {
    auto texture = std::make_shared<Texture>();
    params.count = 2;
    params.direction = 1;
    params.getItem = [&](size_t index, Shared<Button>&) {
        gui::ItemListEntry entry;
        entry.text = "x";
        entry.icon = texture;
        entry.fullIcon = index == 1;
        return entry;
    };
    build();
    EXPECT_FALSE(part<Button>(0, 0).widthFromParent) << "as wide as its content";
    EXPECT_FLOAT_EQ(part<Button>(0, 0).iconScale(), 0.7f);
    EXPECT_FLOAT_EQ(part<Button>(1, 0).iconScale(), 1.0f) << "a full icon ignores iconScale";

    params.clearFirst = true;
    params.direction = 0;
    build();
    EXPECT_EQ(part<Button>(0, 0).widthFromParent, 0.0f) << "spans the row";
    params.clearFirst = true;
    params.width = 150.0f;
    build();
    EXPECT_FLOAT_EQ(part<Button>(0, 0).dimensions.x, 150.0f);
}

TEST_F(ItemListTest, HandlersEndWithTheOwner) {
    params.count = 1;
    params.onClick = [this](size_t i, int button) { clicks.emplace_back(i, button); };
    build();
    auto& button = part<Button>(0, 0);
    owner.cancelAll();
    button.click();
    runPosted();
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
