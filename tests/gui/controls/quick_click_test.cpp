// A click whose press and release arrive between two frames (what `xdotool click` sends, and what
// touchpads and fast hands produce) is a click like any other: on a button, a check box and a
// menu entry, whether the pointer got there in an earlier frame, in the same one, or with more
// motions than one tick dispatches.

#include <functional>
#include <string>
#include <vector>

#include "gui/menus/context_menu.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"

namespace {

enum class Arrival { earlierFrame, sameFrame, pastTheMotionBudget };

class QuickClickTest : public gui_test::MenuFixture {
protected:
    // Pointer away from the target's centre, then the arrival, then press and release with no frame, tick or
    // queue run in between; only then are the posted callbacks delivered.
    void quickClick(const gui::Widget& target, Arrival arrival) {
        settle();
        const Vec2f at = centreOf(target);
        moveTo(2, 2);
        const auto motion = [this](Vec2f p) {
            send(gui::Event::pointer(gui::EventKind::MouseMove, static_cast<i32>(p.x), static_cast<i32>(p.y)));
        };
        switch (arrival) {
            case Arrival::earlierFrame:
                root->tick();
                motion(at);
                settle();
                break;
            case Arrival::sameFrame:
                root->tick();
                motion(at);
                break;
            case Arrival::pastTheMotionBudget:
                // The motions past the budget wait for the next tick; the press carries its own
                // position all the same.
                root->tick();
                for (int i = 0; i < 12; ++i) motion({4.0f + static_cast<float>(i), 4.0f});
                motion(at);
                break;
        }
        const i32 x = static_cast<i32>(at.x), y = static_cast<i32>(at.y);
        send(gui::Event::pointer(gui::EventKind::MouseDown, x, y, MouseButton::Left));
        send(gui::Event::pointer(gui::EventKind::MouseUp, x, y, MouseButton::Left));
        runPosted();
        settle();
        runPosted();
    }

    WatcherMaster card;
};

const Arrival Arrivals[] = {Arrival::earlierFrame, Arrival::sameFrame, Arrival::pastTheMotionBudget};

TEST_F(QuickClickTest, AButtonClicksOnce) {
    Shared<gui::Button> button = gui::makeChild<gui::Button>(*root);
    button->setRect({100, 100}, {130, 30});
    button->setText("Tags");
    int clicks = 0;
    button->setOnClick(card, [&] { ++clicks; });
    for (const Arrival arrival : Arrivals) {
        SCOPED_TRACE(static_cast<int>(arrival));
        clicks = 0;
        quickClick(*button, arrival);
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(QuickClickTest, ACheckBoxTogglesOnce) {
    Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(*root, gui::CheckBoxVariant::Rectangle);
    box->setPosition({100, 100});
    std::vector<bool> changes;
    box->setOnChange(card, [&](bool state) { changes.push_back(state); });
    bool expected = false;
    for (const Arrival arrival : Arrivals) {
        SCOPED_TRACE(static_cast<int>(arrival));
        changes.clear();
        settle();
        quickClick(*box, arrival);
        expected = !expected;
        EXPECT_EQ(changes, std::vector<bool>{expected});
        EXPECT_EQ(box->getState(), expected);
    }
}

TEST_F(QuickClickTest, AMenuEntryAnswers) {
    Shared<gui::Widget> anchor = add(*root, {10, 10}, {50, 20});
    gui::WidgetHandle handle;
    for (const Arrival arrival : Arrivals) {
        SCOPED_TRACE(static_cast<int>(arrival));
        Shared<gui::ContextMenu> menu = gui::ContextMenu::create(handle, *anchor,
                                                                 gui::ContextMenu::Params{.position = {200, 200}});
        menu->addButton(1, "Rename", false, {});
        menu->addButton(2, "Remove", false, {});
        std::vector<u32> answers;
        menu->setOnSubmit(card, [&](u32 id) { answers.push_back(id); });
        settle();
        // The opening animation is over before the user aims.
        for (int i = 0; i < static_cast<int>(gui::ContextMenu::OpenTicks) + 2; ++i) {
            root->tick();
            frame();
        }
        quickClick(*menu->entries()[1].button, arrival);
        EXPECT_EQ(answers, std::vector<u32>{2});
    }
}

}  // namespace
