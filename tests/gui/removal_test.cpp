#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui_test_support.h"
#include "util/co/event_queue.h"

namespace {

using gui::Event;
using gui::EventKind;
using gui::Widget;
using gui_test::RootFixture;
using gui_test::TestWidget;

class RemovalTest : public RootFixture {};

TEST_F(RemovalTest, SelfRemovalInAHandlerWaitsForTheEndOfTheEvent) {
    auto parent = add(*root);
    auto closer = add(*parent);
    bool aliveAfterScheduling = false;
    Weak<Widget> closerWeak = closer;
    closer->onEventStep = [&](TestWidget& self, Event&) {
        self.scheduleRemoval();
        aliveAfterScheduling = self.isScheduledForRemoval() && self.parent.lock() == parent;
        return true;
    };
    closer.reset();
    EXPECT_TRUE(send(Event::keyPress(5)));
    EXPECT_TRUE(aliveAfterScheduling);
    EXPECT_TRUE(closerWeak.expired());  // the root processed the main window's removals after the event
    EXPECT_TRUE(parent->children.empty());
}

TEST_F(RemovalTest, ScheduledOutsideAnEventLeavesAtTheNextTick) {
    auto parent = add(*root);
    Weak<Widget> w = add(*parent);
    w.lock()->scheduleRemoval();
    EXPECT_FALSE(w.expired());
    EXPECT_EQ(parent->children.size(), 1u);
    tick();
    EXPECT_TRUE(w.expired());
}

TEST_F(RemovalTest, WidgetsQueuedDuringTheRemovalsGoInTheSamePass) {
    struct Chain : TestWidget {
        using TestWidget::TestWidget;
        ~Chain() override {
            if (auto next = following.lock()) next->scheduleRemoval();
        }
        Weak<Widget> following;
    };
    auto parent = add(*root);
    auto first = gui::makeChild<Chain>(*parent);
    Weak<Widget> second = add(*parent);
    first->following = second;
    first->scheduleRemoval();
    first.reset();
    tick();
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(parent->children.empty());
}

TEST_F(RemovalTest, QueuedCallsRunBeforeTheRemovals) {
    auto parent = add(*root);
    auto w = add(*parent);
    std::vector<int> order;
    Widget* raw = w.get();  // alive until the removal: its parent and the queue hold it
    mainWindow().eventQueue()->post([&order, raw, &parent] { order.push_back(raw->parent.lock() == parent ? 1 : -1); });
    w->scheduleRemoval();
    Weak<Widget> weak = w;
    w.reset();
    mainWindow().processRemovals();
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_TRUE(weak.expired());
}

TEST_F(RemovalTest, WidgetOfASecondaryWindowUsesThatWindowsQueue) {
    gui_test::FakeNativeWindow native;
    native.density = 2.0f;
    auto second = std::make_shared<gui::PhysicalWindow>(root, &native);
    second->init();
    root->addChild(second);
    auto w = gui::makeChild<TestWidget>(*second);
    EXPECT_EQ(w->getTopWidget(), second.get());
    w->scheduleRemoval();
    EXPECT_TRUE(second->isQueuedForRemoval(w.get()));
    EXPECT_FALSE(mainWindow().isQueuedForRemoval(w.get()));

    // Events of the main window do not enter the secondary window's subtree.
    std::vector<Widget*> seen;
    w->eventLog = &seen;
    send(Event::keyPress(5));
    EXPECT_TRUE(seen.empty());
    // Its own events do, with the mouse position in its own pixel density.
    Event motion = Event::pointer(EventKind::MouseMove, 10, 20);
    second->handleEvent(motion);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(root->getMousePos(), (Vec2f{20, 40}));
    EXPECT_TRUE(second->children.empty());  // removed after the event
}

TEST_F(RemovalTest, WidgetNotSharedOwnedCannotBeQueued) {
    TestWidget standalone(root);
    EXPECT_THROW(mainWindow().scheduleRemovalOf(standalone), std::bad_weak_ptr);
}

TEST_F(RemovalTest, DetachedWidgetIsRemovedAtOnce) {
    auto detachedParent = std::make_shared<TestWidget>(nullptr);
    auto child = std::make_shared<TestWidget>(detachedParent);
    detachedParent->addChild(child);
    child->scheduleRemoval();
    EXPECT_TRUE(detachedParent->children.empty());
}

}  // namespace
