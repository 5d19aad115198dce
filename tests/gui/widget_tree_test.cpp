#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/event.h"
#include "gui/widget_type.h"
#include "gui_test_support.h"
#include "util/signal.h"

namespace {

using gui::Widget;
using gui::WidgetType;
using gui_test::ContainerWidget;
using gui_test::RootFixture;
using gui_test::TestWidget;

std::vector<Widget*> childrenOf(const Widget& w) {
    std::vector<Widget*> out;
    for (const auto& c : w.children) out.push_back(c.get());
    return out;
}

TEST(WidgetType, NamesOfTheKinds) {
    EXPECT_STREQ(gui::widgetTypeName(WidgetType::Root), "root");
    EXPECT_STREQ(gui::widgetTypeName(WidgetType::ScrollBox), "scrollbox");
    EXPECT_STREQ(gui::widgetTypeName(WidgetType::EditBox), "edit_box");
    EXPECT_STREQ(gui::widgetTypeName(WidgetType::Graph), "graph");
    EXPECT_STREQ(gui::widgetTypeName(WidgetType::PhysicalWindow), "physical_window");
    EXPECT_STREQ(gui::widgetTypeName(static_cast<WidgetType>(39)), "undefined");
}

TEST(WidgetTree, WidgetWithoutParentHasNoRootNoDepthNoWindow) {
    auto w = std::make_shared<TestWidget>(nullptr);
    EXPECT_EQ(w->depth, 0);
    EXPECT_FALSE(w->root);
    EXPECT_EQ(w->getPhysicalWindow(), nullptr);
    EXPECT_EQ(w->getTopWidget(), nullptr);
    EXPECT_FALSE(w->isScheduledForRemoval());
    EXPECT_FALSE(w->markDirty());
    EXPECT_EQ(w->cachedPosition.x, Widget::NeverDrawn);
}

class WidgetTreeTest : public RootFixture {};

TEST_F(WidgetTreeTest, ConstructionTakesRootAndDepthFromTheParentWithoutAttaching) {
    auto a = std::make_shared<TestWidget>(root);
    EXPECT_EQ(a->root.get(), root.get());
    EXPECT_EQ(a->depth, 1);
    EXPECT_TRUE(root->children.size() == 1);  // only the main window: not attached

    auto made = gui::makeChild<TestWidget>(*root);
    auto grandchild = gui::makeChild<TestWidget>(*made);
    EXPECT_EQ(grandchild->depth, 2);
    EXPECT_EQ(grandchild->parent.lock(), made);
    EXPECT_EQ(made->children.back(), grandchild);
    EXPECT_EQ(grandchild->getPhysicalWindow(), &mainWindow());
    EXPECT_EQ(grandchild->getTopWidget(), root.get());
}

TEST_F(WidgetTreeTest, AddChildGoesToTheContentWidgetAndKeepsTheConstructedDepth) {
    auto box = gui::makeChild<ContainerWidget>(*root);
    auto child = gui::makeChild<TestWidget>(*box);
    EXPECT_EQ(child->parent.lock(), box->content);
    EXPECT_EQ(box->content->children.back(), child);
    EXPECT_EQ(child->depth, 2);  // from the constructor's parent, not the content one level deeper
}

TEST_F(WidgetTreeTest, AddChildToAWidgetNotSharedOwnedRaisesAndChangesNothing) {
    TestWidget standalone(nullptr);
    auto child = std::make_shared<TestWidget>(root);
    const Weak<Widget> parentBefore = child->parent;
    EXPECT_THROW(standalone.addChild(child), std::bad_weak_ptr);
    EXPECT_TRUE(standalone.children.empty());
    EXPECT_EQ(child->parent.lock(), parentBefore.lock());
    EXPECT_THROW(gui::makeChild<TestWidget>(standalone), std::bad_weak_ptr);
}

TEST_F(WidgetTreeTest, RemoveFromParentRemovesEveryEntryAndKeepsTheParentLink) {
    auto parent = add(*root);
    auto child = add(*parent);
    parent->addChild(child);  // listed twice
    ASSERT_EQ(parent->children.size(), 2u);
    child->removeFromParent();
    EXPECT_TRUE(parent->children.empty());
    EXPECT_EQ(child->parent.lock(), parent);
    EXPECT_EQ(child->getPhysicalWindow(), &mainWindow());  // still known through the parent

    auto orphan = std::make_shared<TestWidget>(nullptr);
    orphan->removeFromParent();  // nothing
}

TEST_F(WidgetTreeTest, RemoveFromParentReleasesTheLastOwner) {
    auto parent = add(*root);
    Weak<Widget> child = add(*parent);
    ASSERT_FALSE(child.expired());
    child.lock()->removeFromParent();
    EXPECT_TRUE(child.expired());
}

TEST_F(WidgetTreeTest, Reordering) {
    auto parent = add(*root);
    auto a = add(*parent), b = add(*parent), c = add(*parent);

    parent->moveChildToIndex(a.get(), 1000);
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{b.get(), c.get(), a.get()}));
    parent->moveChildToIndex(a.get(), 0);
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{a.get(), b.get(), c.get()}));

    parent->bringChildToFront(c.get());  // already last
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{a.get(), b.get(), c.get()}));
    parent->bringChildToFront(a.get());
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{b.get(), c.get(), a.get()}));

    parent->sendChildToBack(a.get());
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{a.get(), b.get(), c.get()}));
    parent->moveChildAfter(a.get(), b.get());
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{b.get(), a.get(), c.get()}));
    parent->moveChildAfter(a.get(), a.get());
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{b.get(), a.get(), c.get()}));

    auto stranger = add(*root);
    parent->sendChildToBack(stranger.get());
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{b.get(), a.get(), c.get()}));
}

TEST_F(WidgetTreeTest, MoveAfterASiblingOfAnotherListLeavesTheChildInPlace) {
    auto parent = add(*root);
    Weak<Widget> a = add(*parent);
    auto b = add(*parent);
    auto stranger = add(*root);
    parent->moveChildAfter(a.lock().get(), stranger.get());
    ASSERT_FALSE(a.expired());
    EXPECT_EQ(childrenOf(*parent), (std::vector<Widget*>{a.lock().get(), b.get()}));
}

TEST_F(WidgetTreeTest, MoveChildrenToHandsOverAndForgetsCaches) {
    auto from = add(*root);
    auto to = add(*root);
    auto keep = add(*to);
    Weak<Widget> dropped = keep;
    keep.reset();
    auto a = add(*from), b = add(*from);
    a->getScale();
    a->invalidate();
    ASSERT_TRUE(a->scaleSource);
    ASSERT_FALSE(a->invalidateTarget.expired());

    from->moveChildrenTo(*to);
    EXPECT_TRUE(dropped.expired());  // the target's own children were cleared
    EXPECT_TRUE(from->children.empty());
    EXPECT_EQ(childrenOf(*to), (std::vector<Widget*>{a.get(), b.get()}));
    EXPECT_EQ(a->parent.lock(), to);
    EXPECT_FALSE(a->scaleSource);
    EXPECT_TRUE(a->invalidateTarget.expired());
    EXPECT_TRUE(a->dirty);
}

TEST_F(WidgetTreeTest, ClearChildrenReleasesAtOnceAndDeferredAtTheNextTick) {
    auto parent = add(*root);
    Weak<Widget> a = add(*parent);
    parent->clearChildren();
    EXPECT_TRUE(a.expired());
    EXPECT_EQ(parent->children.capacity(), 0u);

    Weak<Widget> b = add(*parent);
    Weak<Widget> c = add(*parent);
    parent->clearChildrenDeferred();
    EXPECT_TRUE(parent->children.empty());
    EXPECT_FALSE(b.expired());
    EXPECT_TRUE(b.lock()->isScheduledForRemoval());
    tick();
    EXPECT_TRUE(b.expired());
    EXPECT_TRUE(c.expired());
}

TEST_F(WidgetTreeTest, FindAncestorOfType) {
    auto flow = gui::makeChild<TestWidget>(*root, WidgetType::Flow);
    auto inner = add(*flow);
    EXPECT_EQ(flow->findAncestorOfType(WidgetType::Flow), flow.get());
    EXPECT_EQ(inner->findAncestorOfType(WidgetType::Flow), flow.get());
    EXPECT_EQ(inner->findAncestorOfType(WidgetType::Root), root.get());
    EXPECT_EQ(inner->findAncestorOfType(WidgetType::Window), nullptr);
    EXPECT_TRUE(flow->isFlow());
    EXPECT_FALSE(inner->isFlow());
}

TEST_F(WidgetTreeTest, CancelInteractionReachesEveryDescendantParentsFirst) {
    struct Recorder : TestWidget {
        using TestWidget::TestWidget;
        void cancelInteraction() override { log->push_back(this); }
        std::vector<Widget*>* log = nullptr;
    };
    std::vector<Widget*> order;
    auto top = gui::makeChild<Recorder>(*root);
    auto first = gui::makeChild<Recorder>(*top);
    auto deep = gui::makeChild<Recorder>(*first);
    auto second = gui::makeChild<Recorder>(*top);
    for (Recorder* r : {top.get(), first.get(), deep.get(), second.get()}) r->log = &order;
    top->cancelInteractionRecursive();
    EXPECT_EQ(order, (std::vector<Widget*>{top.get(), first.get(), deep.get(), second.get()}));
}

TEST_F(WidgetTreeTest, DestroyingTheFocusedOrActiveOrDirtyWidgetLeavesNothingBehind) {
    auto w = add(*root);
    w->focus();
    EXPECT_TRUE(w->hasFocus());
    root->setActiveWindow(w.get());
    ASSERT_TRUE(w->dirty);
    const std::size_t dirtyBefore = root->dirtyCount();

    w->removeFromParent();
    w.reset();
    EXPECT_EQ(root->getFocused(), nullptr);
    EXPECT_EQ(root->getActiveWindow(), nullptr);
    EXPECT_EQ(root->dirtyCount(), dirtyBefore - 1);
    root->processLayout({});
}

TEST_F(WidgetTreeTest, SignalConnectionOutlivingItsWidgetIsHarmless) {
    auto connection = std::make_unique<gui::EventConnection>();
    {
        auto w = add(*root);
        w->addListener(*connection, [](const gui::Event&) { return false; });
        EXPECT_TRUE(connection->isConnected());
        w->removeFromParent();
    }
    EXPECT_FALSE(connection->isConnected());
    connection.reset();  // touches no freed memory (checked under ASan)
}

TEST_F(WidgetTreeTest, WidgetOutlivingItsRootIsDestroyedSafely) {
    auto parent = add(*root);
    auto survivor = add(*parent);
    survivor->focus();
    root.reset();
    EXPECT_FALSE(survivor->root);
    survivor->setDimensions({10.0f, 10.0f});  // no root to mark dirty in: nothing happens
    EXPECT_FALSE(survivor->markDirty());
    survivor.reset();  // the destructor reports to no freed root
    parent.reset();
}

}  // namespace
