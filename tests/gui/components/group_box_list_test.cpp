// The group box list builder headless: the tree for empty and filled lists, remove buttons,
// reordering switched by its callback, and rebuilding in place.

#include <gtest/gtest.h>

#include "gui/components/group_box_list.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"

namespace {

using gui::Button;
using gui::GroupBox;

class GroupBoxListTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        parent = add(*root, {0, 0}, {400, 800});
        params.parent = parent.get();
        params.buildItem = [this](size_t index, GroupBox& box) {
            built.push_back(&box);
            return gui::GroupBoxListHeader{"item " + std::to_string(index), nullptr};
        };
    }
    static std::vector<Button*> buttonsIn(gui::Widget& widget) {
        std::vector<Button*> found;
        for (const auto& child : widget.children) {
            if (auto* button = dynamic_cast<Button*>(child.get())) found.push_back(button);
            for (Button* inner : buttonsIn(*child)) found.push_back(inner);
        }
        return found;
    }
    gui::Flow& list() { return dynamic_cast<gui::Flow&>(*parent->children.at(0)); }

    Shared<gui_test::TestWidget> parent;
    gui::GroupBoxListParams params;
    WatcherMaster owner;
    std::vector<GroupBox*> built;
};

TEST_F(GroupBoxListTest, EmptyListKeepsItsAddButton) {
    int added = 0;
    params.onAdd = [&] { ++added; };
    gui::buildGroupBoxList(owner, params);
    ASSERT_EQ(parent->children.size(), 2u);
    EXPECT_TRUE(list().children.empty());
    EXPECT_FALSE(params.onAdd);
    dynamic_cast<Button&>(*parent->children[1]).click();
    runPosted();
    EXPECT_EQ(added, 1);
}

TEST_F(GroupBoxListTest, RemoveButtonsReportTheirItemOnce) {
    params.count = 3;
    std::vector<size_t> removed;
    params.onRemove = [&](size_t i) { removed.push_back(i); };
    gui::buildGroupBoxList(owner, params);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_FALSE(built[0]->isFoldable());
    for (Button* button : buttonsIn(*built[2])) button->click();
    runPosted();
    EXPECT_EQ(removed, (std::vector<size_t>{2}));

    // Without the callback the headers have no remove button.
    built.clear();
    gui::GroupBoxListParams plain;
    plain.parent = parent.get();
    plain.count = 1;
    plain.clearFirst = true;
    plain.buildItem = [this](size_t, GroupBox& box) {
        built.push_back(&box);
        return gui::GroupBoxListHeader{"plain", nullptr};
    };
    gui::buildGroupBoxList(owner, plain);
    removed.clear();
    for (Button* button : buttonsIn(*built[0])) button->click();
    runPosted();
    EXPECT_TRUE(removed.empty());
}

TEST_F(GroupBoxListTest, RebuildingLeavesOneListAndOneAddButton) {
    params.count = 2;
    params.onReorder = [](int, int) {};
    params.onAdd = [] {};
    gui::buildGroupBoxList(owner, params);
    EXPECT_FALSE(params.onReorder);
    params.clearFirst = true;
    params.onAdd = [] {};
    gui::buildGroupBoxList(owner, params);
    ASSERT_EQ(parent->children.size(), 2u);
    EXPECT_EQ(list().children.size(), 2u);
    EXPECT_TRUE(dynamic_cast<Button*>(parent->children[1].get()));
}

}  // namespace
