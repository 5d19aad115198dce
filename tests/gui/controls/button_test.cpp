#include <memory>
#include <string>
#include <vector>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "util/co/watcher.h"

namespace {

using gui::Button;
using gui::EventKind;

class ButtonTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        button = gui::makeChild<Button>(*root);
        button->setRect({100, 100}, {128, 24});
        frame();
    }

    // Records every callback of the button, in the order they run.
    void recordAll(WatcherMaster& owner) {
        button->setOnClick(owner, [this] { log.push_back("click"); });
        button->setOnPress(owner, [this](int b) { log.push_back("press" + std::to_string(b)); });
        button->setOnRelease(owner, [this](int b) { log.push_back("release" + std::to_string(b)); });
    }

    Vec2f inside() const { return {150, 110}; }
    Vec2f outside() const { return {20, 20}; }

    WatcherMaster card;
    Shared<Button> button;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, CallbacksRunAfterTheEventInPressClickReleaseOrder) {
    recordAll(card);
    hover(inside());
    gui::Event down = gui::Event::pointer(EventKind::MouseDown, 150, 110, MouseButton::Left);
    EXPECT_TRUE(button->onEvent(down));
    EXPECT_TRUE(button->isPressed());
    gui::Event up = gui::Event::pointer(EventKind::MouseUp, 150, 110, MouseButton::Left);
    EXPECT_TRUE(button->onEvent(up));
    EXPECT_TRUE(log.empty()) << "nothing runs inside the event handler";
    runPosted();
    EXPECT_EQ(log, (std::vector<std::string>{"press1", "click", "release1"}));
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(button->isHovered()) << "not hovered after a click until the mouse enters again";
}

TEST_F(ButtonTest, OtherMouseButtonsReachPressAndReleaseButDoNotClick) {
    recordAll(card);
    clickAt(inside(), MouseButton::Right);
    clickAt(inside(), MouseButton::Middle);
    EXPECT_EQ(log, (std::vector<std::string>{"press3", "release3", "press2", "release2"}));
}

TEST_F(ButtonTest, OnlyAPressAndReleaseBothOnTheButtonClick) {
    recordAll(card);
    press(outside());
    release(inside());
    EXPECT_TRUE(log.empty()) << "a press elsewhere does not click";

    press(inside());
    hover(outside());
    release(outside());
    EXPECT_EQ(log, (std::vector<std::string>{"press1", "release1"})) << "moved out: release but no click";
}

TEST_F(ButtonTest, DoubleClickTimingOnTheInjectedClock) {
    struct Case {
        const char* name;
        bool withDoubleClick;
        u64 gapMs;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"quick clicks pair up, a third one starts anew", true, 300, {"click", "double", "click", "double"}},
        {"slow clicks stay single", true, 400, {"click", "click", "click", "click"}},
        {"without a double-click callable every click clicks", false, 300, {"click", "click", "click", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatcherMaster owner;
        log.clear();
        button->setOnClick(owner, [this] { log.push_back("click"); });
        if (c.withDoubleClick) {
            button->setOnDoubleClick(owner, [this] { log.push_back("double"); });
        } else {
            button->setOnDoubleClick(owner, {});
        }
        advanceMs(5000);
        for (int i = 0; i < 4; ++i) {
            clickAt(inside());
            hover(outside());
            advanceMs(c.gapMs);
        }
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(ButtonTest, CallbacksAreDroppedWhenTheirOwnerEnds) {
    auto owner = std::make_unique<WatcherMaster>();
    int clicks = 0;
    button->setOnClick(*owner, [&] { ++clicks; });

    // Posted, then the owner ends before the queue runs: the posted call does nothing.
    button->click();
    owner.reset();
    runPosted();
    EXPECT_EQ(clicks, 0);

    // The owner already gone at the click: nothing is posted at all.
    clickAt(inside());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, APostedClickKeepsTheCallableItWasPostedWith) {
    std::vector<int> ran;
    button->setOnClick(card, [&] { ran.push_back(1); });
    button->click();
    button->setOnClick(card, [&] { ran.push_back(2); });
    runPosted();
    button->click();
    runPosted();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(ButtonTest, ListenersRunBeforeTheClickSlotAndDeadOnesAreSkipped) {
    auto shortLived = std::make_unique<WatcherMaster>();
    button->addOnClick(*shortLived, [this] { log.push_back("dead"); });
    button->addOnClick(card, [this] { log.push_back("listener"); });
    button->setOnClick(card, [this] { log.push_back("click"); });
    shortLived.reset();
    click(*button);
    click(*button);
    EXPECT_EQ(log, (std::vector<std::string>{"listener", "click", "listener", "click"}));
}

TEST_F(ButtonTest, AClickWithoutAClickCallableReachesPressAndRelease) {
    button->setOnPress(card, [this](int b) { log.push_back("press" + std::to_string(b)); });
    button->setOnRelease(card, [this](int b) { log.push_back("release" + std::to_string(b)); });
    button->click();
    runPosted();
    EXPECT_EQ(log, (std::vector<std::string>{"press1", "release1"}));
}

TEST_F(ButtonTest, AQueuedClickOutlivesTheButtonWhileItsOwnerLives) {
    int clicks = 0;
    button->setOnClick(card, [&] { ++clicks; });
    button->click();
    button->removeFromParent();
    button.reset();
    runPosted();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresThePointer) {
    recordAll(card);
    button->setEnabled(false);
    clickAt(inside());
    EXPECT_FALSE(button->isHovered());
    EXPECT_TRUE(log.empty());
    button->setEnabled(true);
    clickAt(inside());
    EXPECT_EQ(log, (std::vector<std::string>{"press1", "click", "release1"}));
}

TEST_F(ButtonTest, HoverGlowAnimatesAndSettles) {
    std::vector<std::string> hovers;
    button->setOnHoverEnter(card, [&] { hovers.push_back("enter"); });
    button->setOnHoverLeave(card, [&] { hovers.push_back("leave"); });

    hover(inside());
    EXPECT_TRUE(button->isHovered());
    EXPECT_TRUE(button->hoverAnimating());
    tick(3);
    EXPECT_FLOAT_EQ(button->hoverGlow(), 1.0f);
    EXPECT_GT(button->nudge(), 0.0f) << "the label springs to the right";

    hover(outside());
    tick(5);
    EXPECT_GT(button->hoverGlow(), 0.0f);
    EXPECT_LT(button->hoverGlow(), 0.5f) << "the glow decays by 0.85 per tick";
    tick(60);
    EXPECT_EQ(button->hoverGlow(), 0.0f);
    EXPECT_FALSE(button->hoverAnimating()) << "the step removes itself once settled";
    EXPECT_EQ(hovers, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(ButtonTest, RippleRunsItsCourseFromThePressPoint) {
    press(inside());
    ASSERT_TRUE(button->rippleProgress().has_value());
    tick(24);
    frame();  // eased values between ticks are delivered at draws
    EXPECT_GT(*button->rippleProgress(), 0.5f);
    tick(Button::RippleTicks);
    EXPECT_FALSE(button->rippleProgress().has_value()) << "the ripple is gone at progress 1";
}

TEST_F(ButtonTest, DisabledAnimationsSwitchGlowAtOnceAndSkipTheRipple) {
    root->setAnimationsDisabled(true);
    press(inside());
    EXPECT_FLOAT_EQ(button->hoverGlow(), 1.0f);
    EXPECT_FALSE(button->hoverAnimating());
    EXPECT_FALSE(button->rippleProgress().has_value());
    release(inside());
    hover(outside());
    EXPECT_EQ(button->hoverGlow(), 0.0f);
}

TEST_F(ButtonTest, CustomHitTestAndMarginDecideHover) {
    button->setHitMargin({10, 10});
    hover({95, 95});
    EXPECT_TRUE(button->isHovered()) << "inside the margin";
    button->setHitTest(card, [](const Button&, Vec2f mouse, Vec4f) { return mouse.x > 200; });
    hover(inside());
    EXPECT_FALSE(button->isHovered());
    hover({210, 110});
    EXPECT_TRUE(button->isHovered());
}

}  // namespace
