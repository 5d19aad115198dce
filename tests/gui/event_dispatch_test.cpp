#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "gui/click_highlight.h"
#include "gui/event.h"
#include "gui/knob.h"
#include "gui_test_support.h"
#include "util/co/watcher.h"
#include "util/log.h"
#include "util/signal.h"

namespace {

using gui::Event;
using gui::EventKind;
using gui::Widget;
using gui_test::RootFixture;
using gui_test::TestWidget;

Event press(i32 x, i32 y, i32 button = 1) { return Event::pointer(EventKind::MouseDown, x, y, button); }
Event motion(i32 x, i32 y) { return Event::pointer(EventKind::MouseMove, x, y); }
Event release(i32 x, i32 y, i32 button = 1) { return Event::pointer(EventKind::MouseUp, x, y, button); }

TEST(EventKinds, MouseAndKeyTests) {
    for (u32 k = 0; k <= 14; ++k) {
        const Event e = Event::of(static_cast<EventKind>(k));
        EXPECT_EQ(e.isKind5to8(), k >= 5 && k <= 8) << k;
        EXPECT_EQ(e.isKeyEvent(), (k >= 9 && k <= 12) || k == 14) << k;
    }
}

class EventTest : public RootFixture {};

TEST_F(EventTest, PreListenerStopsBeforeChildrenAndListeners) {
    std::vector<Widget*> seen;
    auto parent = add(*root);
    auto child = add(*parent);
    child->eventLog = &seen;
    gui::EventConnection pre, post;
    bool postCalled = false;
    parent->addPreListener(pre, [](const Event&) { return true; });
    parent->addListener(post, [&](const Event&) { return postCalled = true; });
    Event e = Event::keyPress(5);
    EXPECT_TRUE(parent->onEvent(e));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(postCalled);
}

TEST_F(EventTest, LastChildFirstHiddenSkippedHandlerStops) {
    std::vector<Widget*> seen;
    auto parent = add(*root);
    auto a = add(*parent), b = add(*parent), c = add(*parent);
    for (TestWidget* w : {a.get(), b.get(), c.get()}) w->eventLog = &seen;
    c->setVisible(false);
    Event e = Event::keyPress(5);
    EXPECT_FALSE(parent->onEvent(e));
    EXPECT_EQ(seen, (std::vector<Widget*>{b.get(), a.get()}));

    seen.clear();
    b->onEventStep = [](TestWidget&, Event&) { return true; };
    EXPECT_TRUE(parent->onEvent(e));
    EXPECT_EQ(seen, (std::vector<Widget*>{b.get()}));
}

TEST_F(EventTest, ClippedAwayWidgetStillHearsItsListenersButNotItsChildren) {
    std::vector<Widget*> seen;
    auto parent = add(*root);
    auto child = add(*parent);
    child->eventLog = &seen;
    parent->clipVisible = false;
    gui::EventConnection listener;
    int heard = 0;
    parent->addListener(listener, [&](const Event&) { return ++heard, false; });
    Event e = Event::keyPress(5);
    parent->onEvent(e);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(heard, 1);
}

TEST_F(EventTest, ChildRemovingItselfDoesNotDisturbTheOthers) {
    std::vector<Widget*> seen;
    auto parent = add(*root);
    auto a = add(*parent), b = add(*parent), c = add(*parent);
    for (TestWidget* w : {a.get(), b.get(), c.get()}) w->eventLog = &seen;
    b->onEventStep = [](TestWidget& self, Event&) {
        self.removeFromParent();
        return false;
    };
    Weak<Widget> bWeak = b;
    b.reset();
    Event e = Event::keyPress(5);
    parent->onEvent(e);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.front(), c.get());
    EXPECT_EQ(seen.back(), a.get());
    EXPECT_TRUE(bWeak.expired());  // gone once the dispatch let go of its copy
}

TEST_F(EventTest, ConnectionDestroyedDuringEmissionIsSkippedAndCompacted) {
    auto w = add(*root);
    auto second = std::make_unique<gui::EventConnection>();
    gui::EventConnection first, third;
    int secondCalls = 0, thirdCalls = 0;
    w->addListener(first, [&](const Event&) {
        second.reset();
        return false;
    });
    w->addListener(*second, [&](const Event&) { return ++secondCalls, false; });
    w->addListener(third, [&](const Event&) { return ++thirdCalls, false; });
    Event e = Event::keyPress(5);
    w->onEvent(e);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(thirdCalls, 1);
    EXPECT_EQ(w->events->connectionSlotCount(), 2u);
}

TEST_F(EventTest, ReconnectingMovesTheConnectionBetweenWidgets) {
    auto a = add(*root), b = add(*root);
    gui::EventConnection connection;
    int calls = 0;
    a->addListener(connection, [&](const Event&) { return ++calls, false; });
    b->addListener(connection, [&](const Event&) { return ++calls, false; });
    Event e = Event::keyPress(5);
    a->onEvent(e);
    EXPECT_EQ(calls, 0);
    b->onEvent(e);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, WatchedListenersOfADeadOwnerAreSkippedThenErased) {
    auto w = add(*root);
    auto owner = std::make_unique<WatcherMaster>();
    WatcherMaster living;
    int deadCalls = 0, liveCalls = 0;
    w->addWatchedListener(*owner, [&](const Event&) { return ++deadCalls, false; });
    w->addWatchedListener(living, [&](const Event&) { return ++liveCalls, false; });
    owner.reset();
    Event e = Event::keyPress(5);
    EXPECT_FALSE(w->onEvent(e));
    EXPECT_EQ(deadCalls, 0);
    EXPECT_EQ(liveCalls, 1);
    EXPECT_EQ(w->events->subscriptionCount(), 1u);
}

TEST_F(EventTest, AHandledWatchedListenerStopsBeforeTheCleanUp) {
    auto w = add(*root);
    WatcherMaster living;
    auto dying = std::make_unique<WatcherMaster>();
    w->addWatchedListener(*dying, [](const Event&) { return false; });
    w->addWatchedListener(living, [](const Event&) { return true; });
    w->addWatchedPreListener(living, [](const Event&) { return false; });
    dying.reset();
    Event e = Event::keyPress(5);
    EXPECT_TRUE(w->onEvent(e));
    EXPECT_EQ(w->events->subscriptionCount(), 2u);
}

TEST_F(EventTest, InvalidationReachesTheWindowThroughACachedTarget) {
    auto a = add(*root);
    auto b = add(*a);
    frame();
    EXPECT_FALSE(mainWindow().needsRedraw());
    b->setBackgroundColor({1, 0, 0, 1});
    EXPECT_TRUE(mainWindow().needsRedraw());
    EXPECT_EQ(b->invalidateTarget.lock().get(), &mainWindow());

    auto detached = std::make_shared<TestWidget>(nullptr);
    detached->invalidate();  // no target anywhere: nothing happens
}

TEST_F(EventTest, ScaleIsInheritedAndFollowsTheRoot) {
    auto a = add(*root);
    auto b = add(*a);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    int scaleSignals = 0;
    SignalConnection<> connection;
    root->onScaleChanged->connect(connection, [&] { ++scaleSignals; });
    root->setScale(1.5f);
    EXPECT_FLOAT_EQ(b->getScale(), 1.5f);
    root->setScale(1.5f);  // unchanged: no layout, no signal
    EXPECT_EQ(scaleSignals, 1);
    root->setScale(0.0f);  // refused
    root->setScale(std::nanf(""));
    EXPECT_FLOAT_EQ(root->getScale(), 1.5f);

    auto orphan = std::make_shared<TestWidget>(nullptr);
    EXPECT_FLOAT_EQ(orphan->getScale(), 1.0f);  // logs the FIXME line
}

TEST_F(EventTest, SetVisibleTellsTheSubtreeOnce) {
    auto a = add(*root);
    auto b = add(*a);
    auto c = add(*b);
    a->setVisible(false);
    EXPECT_EQ(a->hiddenCount, 1);
    EXPECT_EQ(c->hiddenCount, 1);
    a->setVisible(false);
    EXPECT_EQ(c->hiddenCount, 1);
    frame();
    const Vec2f before = c->cachedPosition;
    a->setPosition({50, 50});
    frame();
    EXPECT_EQ(c->cachedPosition, before);  // hidden widgets are not drawn
}

TEST_F(EventTest, MouseEventOutside) {
    auto w = add(*root);
    const Vec2f pos{10, 10}, size{20, 20};
    struct Case {
        Event event;
        bool outside;
    };
    const Case cases[] = {
        {motion(5, 5), true},          {press(50, 10), true},  {motion(10, 10), false},
        {motion(30, 30), false},       {release(50, 50), false},
        {Event::keyPress(1), false},
    };
    for (const Case& c : cases) {
        Event e = c.event;
        send(e);
        EXPECT_EQ(gui::isMouseEventOutside(*w, pos, size, e), c.outside);
    }
    send(motion(100, 100));
    Event wheel = Event::of(EventKind::MouseWheel);
    EXPECT_TRUE(gui::isMouseEventOutside(*w, pos, size, wheel));
}

TEST_F(EventTest, ClickHighlight) {
    auto item = add(*root, {10, 10}, {50, 20});
    Vec4f textColor{0.9f, 0.8f, 0.7f, 1.0f};
    resources["gui/color_themes/default.json"] = R"({"text": "0.9 0.8 0.7"})";
    root->loadTheme();
    WatcherMaster owner;
    std::vector<i32> clicks;
    moveTo(20, 20);  // never drawn yet: not hovered
    EXPECT_EQ(item->backgroundColor.w, 0.0f);
    gui::makeClickable({&owner, item.get(), [&](i32 button) { clicks.push_back(button); }, 4.0f});
    moveTo(20, 20);
    EXPECT_EQ(item->backgroundColor.w, 0.0f);  // still never drawn
    frame();

    moveTo(20, 20);
    EXPECT_EQ(item->backgroundColor, (Vec4f{textColor.x, textColor.y, textColor.z, 0.15f}));
    EXPECT_EQ(item->backgroundPadding, (Vec4f{4, 4, 4, 4}));
    moveTo(200, 200);
    EXPECT_EQ(item->backgroundColor.w, 0.0f);

    moveTo(20, 20);
    send(press(20, 20, 2));  // middle: never a click
    send(release(20, 20, 2));
    send(press(20, 20, 1));  // left pressed, released outside: nothing
    moveTo(200, 200);
    send(release(200, 200, 1));
    EXPECT_TRUE(clicks.empty());

    moveTo(20, 20);
    send(press(20, 20, 1));
    send(press(20, 20, 3));
    send(release(20, 20, 1));  // both presses end on one release
    EXPECT_EQ(clicks, (std::vector<i32>{1, 3}));
}

class EventKnobTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        knob = gui::makeChild<gui::Knob>(*root);
        knob->setRect({100, 100}, {40, 40});
        frame();  // centre (120, 120), radius 20
    }
    Shared<gui::Knob> knob;
};

TEST_F(EventKnobTest, PointerAngles) {
    struct Case {
        i32 x, y;
        float angle;
    };
    const float pi = std::numbers::pi_v<float>;
    for (const Case& c : {Case{120, 110, -pi / 2}, Case{120, 130, pi / 2}, Case{110, 120, pi}, Case{130, 120, 0}}) {
        send(motion(c.x, c.y));
        knob->updateFromPointer();
        EXPECT_NEAR(knob->value(), c.angle, 1e-6f);
    }
    knob->setValue(1.0f);
    moveTo(120, 120);  // the centre: atan2(0, 0) = 0
    knob->updateFromPointer();
    EXPECT_EQ(knob->value(), 0.0f);
}

TEST_F(EventKnobTest, HoverDragAndCallbacks) {
    std::vector<float> changes;
    knob->setValue(1.0f);
    knob->setOnChange([&](float v) { changes.push_back(v); });
    moveTo(140, 120);  // distance equal to the radius: not on the disc
    EXPECT_FALSE(knob->isHovered());
    moveTo(130, 120);
    EXPECT_TRUE(knob->isHovered());

    EXPECT_TRUE(send(press(130, 120)));
    EXPECT_TRUE(knob->isPressed());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 0.0f);

    moveTo(130, 120);  // unchanged angle: no callback
    EXPECT_EQ(changes.size(), 1u);
    moveTo(200, 200);  // dragging off the disc keeps following
    EXPECT_EQ(changes.size(), 2u);
    send(release(120, 200));
    EXPECT_FALSE(knob->isPressed());
    EXPECT_NEAR(changes.back(), std::numbers::pi_v<float> / 2, 1e-6f);

    knob->setValue(knob->value());  // no callback, still a redraw
    EXPECT_EQ(changes.size(), 3u);
}

}  // namespace
