#include <cmath>
#include <memory>
#include <vector>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/radio_buttons.h"
#include "util/co/watcher.h"
#include "util/signal.h"

namespace {

using gui::CheckBox;
using gui::CheckBoxVariant;

class CheckBoxTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        box = gui::makeChild<CheckBox>(*root, CheckBoxVariant::Rectangle);
        box->setPosition({50, 50});
        frame();
    }

    WatcherMaster card;
    Shared<CheckBox> box;
    std::vector<bool> changes;
};

TEST_F(CheckBoxTest, ALeftClickTogglesAndPostsTheChangeAfterTheEvent) {
    box->setOnChange(card, [&](bool state) { changes.push_back(state); });
    click(*box);
    EXPECT_TRUE(box->getState());
    EXPECT_EQ(changes, std::vector<bool>{true});

    click(*box, MouseButton::Right);
    EXPECT_TRUE(box->getState()) << "only the left button toggles";

    // Inside the change itself nothing runs; the queue delivers both values in order.
    box->toggle();
    box->toggle();
    EXPECT_EQ(changes.size(), 1u);
    runPosted();
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(CheckBoxTest, ChangeCallsAreDroppedWithTheirOwnerOrWithoutAWindow) {
    {
        WatcherMaster shortLived;
        box->setOnChange(shortLived, [&](bool state) { changes.push_back(state); });
        box->setState(true);
    }
    runPosted();
    EXPECT_TRUE(changes.empty()) << "the owner ended before the queue ran";

    auto detached = std::make_shared<CheckBox>(Shared<gui::Widget>{}, CheckBoxVariant::Slider);
    detached->setOnChange(card, [&](bool state) { changes.push_back(state); });
    detached->setState(true);
    EXPECT_TRUE(detached->getState());
    EXPECT_TRUE(changes.empty()) << "no window, nothing posted";

    box->setOnChange(card, [&](bool state) { changes.push_back(state); });
    box->setState(false, false);
    box->setState(false, true);
    runPosted();
    EXPECT_TRUE(changes.empty()) << "not notified, then unchanged";
    box->setState(false, true, true);
    runPosted();
    EXPECT_EQ(changes, std::vector<bool>{false}) << "forced";
}

TEST_F(CheckBoxTest, FramesStepOncePerTickTowardsTheTarget) {
    // The first change jumps; later ones animate.
    EXPECT_EQ(box->frame(), 0);
    box->setState(true, false);
    EXPECT_TRUE(box->animating());
    EXPECT_EQ(box->frame(), 0) << "the first step comes with the next tick";
    tick(1);
    EXPECT_EQ(box->frame(), 1);
    tick(10);
    EXPECT_EQ(box->frame(), 11);

    // Turning back midway heads down from the frame reached.
    box->setState(false, false);
    tick(3);
    EXPECT_EQ(box->frame(), 8);
    tick(8);
    EXPECT_EQ(box->frame(), 0);
    EXPECT_TRUE(box->animating());
    tick(1);
    EXPECT_FALSE(box->animating()) << "the tick at the end frame unregisters";

    box->setState(true, false);
    tick(CheckBox::LastFrame + 1);
    EXPECT_EQ(box->frame(), CheckBox::LastFrame);
    EXPECT_FALSE(box->animating());
}

TEST_F(CheckBoxTest, DisabledAnimationsJumpToTheEndFrame) {
    root->setAnimationsDisabled(true);
    box->setState(true, false);
    EXPECT_FALSE(box->animating());
    EXPECT_EQ(box->frame(), CheckBox::LastFrame);
}

TEST_F(CheckBoxTest, ADisabledCheckBoxIgnoresTheMouseButNotSetState) {
    box->setEnabled(false);
    click(*box);
    EXPECT_FALSE(box->getState());
    box->setState(true);
    EXPECT_TRUE(box->getState());
}

TEST_F(CheckBoxTest, WithoutItsSheetTheBoxKeepsPlainProportions) {
    // Headless roots have no texture cache, so no sheet: the layout must not divide by zero.
    root->processLayout({});
    EXPECT_FLOAT_EQ(box->boxWidth(), 32.0f);
    EXPECT_GT(box->dimensions.x, 0.0f);
    EXPECT_TRUE(std::isfinite(box->dimensions.x));
}

TEST_F(CheckBoxTest, BindingKeepsBoxAndValueInStep) {
    Observable<bool> setting;
    setting.value = true;
    std::vector<bool> seen;
    gui::bindCheckBox(*box, card, setting, [&](bool v) { seen.push_back(v); });
    EXPECT_TRUE(box->getState()) << "shows the bound value";
    EXPECT_TRUE(seen.empty());

    click(*box);  // the user's change reaches the value, whose emission reaches the callable
    EXPECT_FALSE(setting.value);
    EXPECT_EQ(seen, std::vector<bool>{false});

    setting.set(true);  // a change from elsewhere updates the box without a change call
    EXPECT_TRUE(box->getState());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    box.reset();
    root->clearChildren();
    setting.set(false);  // the destroyed box's subscription is dropped
    EXPECT_EQ(seen.size(), 2u);
}

class RadioTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        radio = std::make_shared<gui::RadioButtons>(
            root, std::vector<gui::RadioOption>{{"public_link", "Public link", ""},
                                                {"everything", "Everything", "All of it"},
                                                {"everything", "Twin", ""}});
        radio->init();
        root->addChild(radio);
        radio->setOnChange([this](std::string_view name) { reported.emplace_back(name); });
        frame();
    }

    Shared<gui::RadioButtons> radio;
    std::vector<std::string> reported;
};

TEST_F(RadioTest, SelectionIsExclusiveAndReportedByName) {
    EXPECT_EQ(radio->getSelected(), "");
    radio->select("public_link", false);
    EXPECT_EQ(radio->getSelected(), "public_link");
    EXPECT_TRUE(reported.empty());

    radio->select("everything", true);
    EXPECT_FALSE(radio->optionBox(0)->getState());
    EXPECT_TRUE(radio->optionBox(1)->getState());
    EXPECT_TRUE(radio->optionBox(2)->getState()) << "equal names are both checked";
    EXPECT_EQ(reported, std::vector<std::string>{"everything"});

    radio->select("unknown", true);
    EXPECT_EQ(radio->getSelected(), "");
    EXPECT_EQ(reported.back(), "unknown");
}

TEST_F(RadioTest, ClickingAnOptionSelectsItAndClearsTheOthers) {
    radio->select("everything", false);
    click(*radio->optionBox(0));
    EXPECT_EQ(radio->getSelected(), "public_link");
    EXPECT_FALSE(radio->optionBox(1)->getState());
    EXPECT_EQ(reported, std::vector<std::string>{"public_link"});

    // Clicking the selected option clears it first; the queued select checks it again.
    click(*radio->optionBox(0));
    EXPECT_EQ(radio->getSelected(), "public_link");
    EXPECT_EQ(reported, (std::vector<std::string>{"public_link", "public_link"}));
}

}  // namespace
