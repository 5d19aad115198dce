// Tabs: button sizes in a row and in a column, lookups by name, selection with and without the
// callbacks, and the styling of selected and deselected tabs.

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/text.h"
#include "util/co/watcher.h"

namespace {

using gui::Tabs;

class TabsTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        holder = add(*root, {10, 10}, {500, 400});
        tabs = gui::makeChild<Tabs>(*holder);
        tabs->setMaxHeight(32);
    }

    // Three tabs named a, b and c.
    std::vector<Tabs::Tab*> addThree() {
        return {tabs->addTab("TAB_A", "a"), tabs->addTab("TAB_B", "b"), tabs->addTab("", "c")};
    }

    static Shared<gui::Button> button(const Tabs::Tab* tab) { return tab->button.lock(); }

    Shared<gui_test::TestWidget> holder;
    Shared<Tabs> tabs;
    WatcherMaster owner;
};

TEST_F(TabsTest, ButtonSizes) {
    struct Row {
        const char* name;
        bool vertical;
        bool automatic;
        Vec2f button;
    };
    const Row rows[] = {
        {"row, default width", false, false, {160, 32}},
        {"row, automatic width", false, true, {164, 32}},
        {"column ignores the automatic width", true, true, {500, 160}},
    };
    for (const Row& row : rows) {
        tabs = gui::makeChild<Tabs>(*holder);
        tabs->setMaxHeight(32);
        addThree();
        tabs->setVerticalMode(row.vertical);
        tabs->setButtonWidthAuto(row.automatic);
        frame();
        for (const Tabs::Tab& tab : tabs->tabs()) EXPECT_EQ(button(&tab)->dimensions, row.button) << row.name;
        EXPECT_EQ(tabs->bar()->direction(), row.vertical ? gui::FlowDirection::Down : gui::FlowDirection::Right);
        tabs->removeFromParent();
    }
    // The automatic width is kept as the width setting; without tabs there is nothing to size.
    tabs = gui::makeChild<Tabs>(*holder);
    tabs->setButtonWidthAuto(true);
    frame();
    EXPECT_EQ(tabs->buttonWidth(), Tabs::DefaultButtonWidth);
}

TEST_F(TabsTest, GetTabFindsTheFirstOfTheNameOrRaises) {
    auto added = addThree();
    Tabs::Tab* second = tabs->addTab("TAB_A_AGAIN", "a");
    EXPECT_EQ(tabs->getTab("a"), added[0]);
    EXPECT_NE(tabs->getTab("a"), second);
    EXPECT_EQ(tabs->getTab("c"), added[2]);
    try {
        tabs->getTab("missing");
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cell missing not found");
    }
    EXPECT_EQ(tabs->selectedTab(), nullptr);
}

TEST_F(TabsTest, SelectionStylesTheSelectedTabOnly) {
    auto added = addThree();
    const Vec4f accent = root->getColor("accent");
    EXPECT_NE(button(added[0])->label().getColor(), accent);
    frame();
    // The first draw styles every tab as deselected: labels in the accent colour.
    EXPECT_EQ(button(added[0])->label().getColor(), accent);
    EXPECT_EQ(button(added[1])->label().getColor(), accent);
    // The tab without a label gets none.
    EXPECT_FALSE(button(added[2])->hasText());

    tabs->selectTab("b");
    EXPECT_EQ(tabs->selectedTab(), added[1]);

    tabs->selectTab("missing");
    tabs->selectTab("b");
    EXPECT_EQ(tabs->selectedTab(), added[1]);
    tabs->selectTabByButton(button(added[2]).get());
    EXPECT_EQ(tabs->selectedTab(), added[2]);
}

TEST_F(TabsTest, CallbacksRunOnClicksOnly) {
    auto added = addThree();
    int shownA = 0;
    int shownB = 0;
    tabs->setTabCallback(owner, added[0], [&] { ++shownA; }, true);
    tabs->setTabCallback(owner, added[1], [&] { ++shownB; }, false);
    EXPECT_EQ(tabs->selectedTab(), added[0]);
    EXPECT_EQ(shownA, 0);

    frame();
    click(*button(added[1]));
    runPosted();
    EXPECT_EQ(tabs->selectedTab(), added[1]);
    EXPECT_EQ(shownB, 1);
    // A click on the selected tab runs its callback again.
    click(*button(added[1]));
    runPosted();
    EXPECT_EQ(shownB, 2);
    tabs->selectTab("a");
    EXPECT_EQ(shownA, 0);
}

TEST_F(TabsTest, AGoneOwnerStillSelectsButRunsNothing) {
    auto added = addThree();
    int shown = 0;
    {
        WatcherMaster shortLived;
        tabs->setTabCallback(shortLived, added[2], [&] { ++shown; }, false);
    }
    frame();
    click(*button(added[2]));
    runPosted();
    EXPECT_EQ(tabs->selectedTab(), added[2]);
    EXPECT_EQ(shown, 0);
}

TEST_F(TabsTest, AddTabWithCallbackMakesAnUnnamedTab) {
    int shown = 0;
    gui::Button* made = tabs->addTabWithCallback(owner, "TAB_X", [&] { ++shown; }, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tabs->getTab("")->button.lock().get(), made);
    EXPECT_EQ(tabs->selectedTab(), tabs->getTab(""));
    EXPECT_EQ(shown, 0);
}

TEST_F(TabsTest, ClicksOnTheButtonsDoNotOutliveTheTabs) {
    auto added = addThree();
    int shown = 0;
    tabs->setTabCallback(owner, added[0], [&] { ++shown; }, false);
    Shared<gui::Button> kept = button(added[0]);
    tabs->removeFromParent();
    Weak<Tabs> gone = tabs;
    tabs.reset();
    ASSERT_TRUE(gone.expired());
    // The button outlives its tabs; a click on it reaches nothing.
    kept->click();
    runPosted();
    EXPECT_EQ(shown, 0);
}

}  // namespace
