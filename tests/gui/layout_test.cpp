#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "gui/root.h"
#include "gui_test_support.h"
#include "util/co/event_queue.h"

namespace {

using gui::LayoutRequest;
using gui::LayoutResult;
using gui::Widget;
using gui_test::RootFixture;
using gui_test::TestWidget;

class LayoutTest : public RootFixture {
protected:
    // Lays out everything that is dirty now, so that a test starts from a clean tree.
    void settle() { ASSERT_NE(root->processLayout({1000, nullptr}), LayoutResult::PassLimitReached); }
};

TEST_F(LayoutTest, MarkingRules) {
    auto parent = add(*root, {}, {100, 100});
    auto child = add(*parent, {}, {10, 10});
    settle();

    child->setPosition({0, 0});  // unchanged
    EXPECT_EQ(root->dirtyCount(), 0u);
    child->setPosition({5, 5});  // a move marks only the widget
    EXPECT_TRUE(child->dirty);
    EXPECT_FALSE(parent->dirty);
    settle();
    child->setDimensions({20, 20});  // a resize marks the parent too
    EXPECT_TRUE(child->dirty);
    EXPECT_TRUE(parent->dirty);
    settle();

    child->setVisible(false);
    EXPECT_TRUE(parent->dirty);
    settle();
    EXPECT_FALSE(child->markDirty());  // hidden widgets are not laid out
    child->setVisible(true);
    EXPECT_TRUE(child->markDirty());
    EXPECT_FALSE(child->markDirty());  // already in the set

    settle();
    child->setMargin(4);
    EXPECT_TRUE(child->dirty);
    settle();
    child->setMargin(4);  // all four already 4
    EXPECT_FALSE(child->dirty);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    child->setDimensions({nan, 20});
    settle();
    child->setDimensions({nan, 20});  // a NaN never equals itself: always a change
    EXPECT_TRUE(child->dirty);
}

struct AvailableCase {
    const char* name;
    float parentWidth;
    float parentMarginLeft;
    float parentMarginRight;
    float x;
    float marginRight;
    float delta;
    std::optional<float> maxWidth;
    float expected;
};

class LayoutAvailableWidth : public LayoutTest, public ::testing::WithParamInterface<AvailableCase> {};

TEST_P(LayoutAvailableWidth, WidthFromParent) {
    const AvailableCase& c = GetParam();
    auto parent = add(*root, {}, {c.parentWidth, 50});
    parent->marginLeft = c.parentMarginLeft;
    parent->marginRight = c.parentMarginRight;
    auto w = add(*parent, {c.x, 0}, {1, 1});
    w->marginRight = c.marginRight;
    w->setWidthFromParent(c.delta);
    if (c.maxWidth) w->setMaxWidth(*c.maxWidth);
    settle();
    EXPECT_FLOAT_EQ(w->dimensions.x, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutAvailableWidth,
                         ::testing::Values(AvailableCase{"margins_and_position", 300, 10, 10, 5, 0, -20, {}, 255},
                                           AvailableCase{"bounded", 300, 10, 10, 5, 0, -20, 100.0f, 100},
                                           AvailableCase{"own_right_margin", 300, 0, 0, 0, 7, 0, {}, 293},
                                           AvailableCase{"below_the_bound", 120, 0, 0, 0, 0, 0, 200.0f, 120}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LayoutTest, AvailableSizeSkipsAncestorsWhoseSizeIsComputed) {
    auto outer = add(*root, {}, {400, 300});
    outer->marginLeft = 10;
    outer->marginRight = 20;
    auto flow = add(*outer, {30, 0});
    flow->sizesItself = true;
    flow->marginLeft = 3;
    flow->marginRight = 4;
    auto w = add(*flow, {7, 0});
    w->marginLeft = 1;
    w->marginRight = 2;

    const gui::AvailableSpace withPosition = w->availableSize(true);
    EXPECT_FLOAT_EQ(withPosition.offset.x, 1 + 3);
    // inner width of outer (370) - right margins (2 + 4) - positions (7 + 30)
    EXPECT_FLOAT_EQ(withPosition.size.x, 370 - 6 - 37);
    const gui::AvailableSpace plain = w->availableSize(false);
    EXPECT_FLOAT_EQ(plain.size.x, 370 - (1 + 3) - (2 + 4));
    EXPECT_FLOAT_EQ(plain.size.y, 300);
}

TEST_F(LayoutTest, NoAncestorOfKnownSizeLeavesOnlyTheNegativeSums) {
    auto detached = std::make_shared<TestWidget>(nullptr);
    detached->sizesItself = true;
    detached->position = {4, 0};
    detached->marginRight = 6;
    auto w = std::make_shared<TestWidget>(detached);
    w->position = {3, 0};
    w->marginRight = 2;
    EXPECT_FLOAT_EQ(w->availableSize(true).size.x, -(2 + 6) - (3 + 4));
}

TEST_F(LayoutTest, AutoWidthMakesWidthFromParentIneffective) {
    auto parent = add(*root, {}, {300, 100});
    auto w = add(*parent, {}, {40, 10});
    w->sizesItself = true;
    w->setWidthFromParent(0);
    EXPECT_FALSE(w->getWidthFromParent());
    settle();
    EXPECT_FLOAT_EQ(w->dimensions.x, 40);
}

TEST_F(LayoutTest, HeightFromParentAndInnerSizes) {
    auto parent = add(*root, {}, {300, 200});
    parent->marginTop = 15;
    parent->marginBottom = 5;
    auto w = add(*parent, {0, 10}, {50, 1});
    w->setHeightFromParent(-30);
    settle();
    EXPECT_FLOAT_EQ(w->dimensions.y, 180 - 10 - 30);
    w->setMargin(30);
    EXPECT_FLOAT_EQ(w->getInnerWidth(), 0);  // 50 - 60 clamps to 0
    EXPECT_FLOAT_EQ(w->getInnerHeight(), 140 - 60);
}

TEST_F(LayoutTest, AbsolutePositionAddsTheAncestorsWithoutDrawOffset) {
    auto a = add(*root, {10, 20});
    auto b = add(*a, {1, 2});
    b->setDrawOffset({100, 100});
    EXPECT_EQ(b->getAbsolutePosition(), (Vec2f{11, 22}));
}

TEST(LayoutSnap, HalvesAwayFromZero) {
    EXPECT_FLOAT_EQ(gui::snapToPixels(10.3f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(gui::snapToPixels(-10.3f, 1.5f), -10.0f);
    EXPECT_FLOAT_EQ(gui::snapToPixels(0.25f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(gui::snapToPixels(-0.25f, 2.0f), -0.5f);
    EXPECT_EQ(gui::snapToPixels(Vec2f{1.26f, 2.74f}, 2.0f), (Vec2f{1.5f, 2.5f}));
}

TEST_F(LayoutTest, DeepestFirst) {
    std::vector<Widget*> order;
    auto a = add(*root);
    auto b = add(*a);
    auto c = add(*b);
    auto d = add(*c);
    auto e = add(*d);
    settle();
    for (TestWidget* w : {a.get(), b.get(), c.get(), d.get(), e.get()}) w->layoutLog = &order;
    c->markDirty();  // depth 3
    e->markDirty();  // depth 5
    a->markDirty();  // depth 1
    root->processLayout({});
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], e.get());
    EXPECT_EQ(order[1], c.get());
    EXPECT_EQ(order[2], a.get());
}

TEST_F(LayoutTest, ChildrenMarkedByALayoutComeInTheNextPass) {
    auto parent = add(*root);
    auto child = add(*parent);
    settle();
    gui::LayoutStats stats;
    const int childLayouts = child->layoutCount;
    parent->markDirty();
    EXPECT_EQ(root->processLayout({50, &stats}), LayoutResult::Finished);
    EXPECT_EQ(stats.passes, 2u);
    EXPECT_EQ(stats.widgets, 2u);
    EXPECT_EQ(child->layoutCount, childLayouts + 1);
}

TEST_F(LayoutTest, PassLimitIsAtMostTheLimit) {
    auto restless = add(*root);
    settle();
    restless->onLayoutStep = [](TestWidget& w) { w.markDirty(); };
    restless->layoutCount = 0;
    restless->markDirty();
    gui::LayoutStats stats;
    nowUs = 0;
    EXPECT_EQ(root->processLayout({50, &stats}), LayoutResult::PassLimitReached);
    EXPECT_EQ(restless->layoutCount, 50);
    EXPECT_EQ(stats.passes, 50u);
    EXPECT_TRUE(restless->dirty);  // laid out again in the next run
    restless->onLayoutStep = nullptr;
    EXPECT_EQ(root->processLayout({50, nullptr}), LayoutResult::Finished);
}

TEST_F(LayoutTest, AnExceptionLeavesTheUnfinishedWidgetsDirty) {
    auto thrower = add(*root);
    auto shallow = add(*root);
    auto deep = add(*thrower);
    settle();
    thrower->onLayoutStep = [](TestWidget&) { throw std::runtime_error("layout failed"); };
    const int shallowLayouts = shallow->layoutCount;
    deep->markDirty();     // depth 2: laid out before the throw
    thrower->markDirty();  // depth 1
    shallow->markDirty();  // depth 1, maybe after the thrower

    bool postLayoutRan = false;
    root->postLayoutQueue()->post([&] { postLayoutRan = true; });
    EXPECT_THROW(root->processLayout({}), std::runtime_error);
    EXPECT_FALSE(postLayoutRan);
    EXPECT_FALSE(root->isLayoutInProgress());
    EXPECT_FALSE(deep->dirty);
    EXPECT_TRUE(thrower->dirty);
    EXPECT_TRUE(shallow->dirty || shallow->layoutCount == shallowLayouts + 1);

    thrower->onLayoutStep = nullptr;
    EXPECT_EQ(root->processLayout({}), LayoutResult::Finished);
    EXPECT_TRUE(postLayoutRan);
    EXPECT_FALSE(shallow->dirty);
}

TEST_F(LayoutTest, AWidgetDestroyedDuringAPassIsNotLaidOut) {
    auto holder = add(*root);
    auto killer = add(*holder);
    auto victim = add(*root);  // shallower: later in the pass
    settle();
    Weak<Widget> victimWeak = victim;
    victim.reset();
    killer->onLayoutStep = [victimWeak](TestWidget&) {
        if (auto v = victimWeak.lock()) {
            v->removeFromParent();
        }
    };
    killer->markDirty();
    victimWeak.lock()->markDirty();
    EXPECT_EQ(root->processLayout({}), LayoutResult::Finished);  // no use of the freed widget (ASan)
    EXPECT_TRUE(victimWeak.expired());
}

TEST_F(LayoutTest, DestroyingADirtyWidgetRemovesItFromTheSet) {
    auto w = add(*root);
    settle();
    w->markDirty();
    EXPECT_EQ(root->dirtyCount(), 1u);
    w->removeFromParent();  // marks nothing: the root's size is not computed
    w.reset();
    EXPECT_EQ(root->dirtyCount(), 0u);
    EXPECT_EQ(root->processLayout({}), LayoutResult::NothingDirty);
}

TEST_F(LayoutTest, QueuesAroundTheLayout) {
    settle();
    std::vector<int> ran;
    root->preLayoutQueue()->post([&] { ran.push_back(1); });
    root->postLayoutQueue()->post([&] { ran.push_back(2); });
    EXPECT_EQ(root->processLayout({}), LayoutResult::NothingDirty);
    EXPECT_EQ(ran, (std::vector<int>{1}));  // the post-layout queue waits for a run with work

    auto w = add(*root);
    root->preLayoutQueue()->post([&] { ran.push_back(3); });
    EXPECT_EQ(root->processLayout({}), LayoutResult::Finished);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
}

TEST_F(LayoutTest, OnLayoutRunsFirstAndSettingItMarks) {
    auto w = add(*root);
    settle();
    int calls = 0;
    w->setOnLayout([&] { ++calls; });
    EXPECT_TRUE(w->dirty);
    settle();
    EXPECT_EQ(calls, 1);
}

TEST_F(LayoutTest, RootTakesTheWindowSizeInUnits) {
    window.size = {1000, 500};
    root->setScale(2.0f);
    settle();
    EXPECT_EQ(root->dimensions, (Vec2f{500, 250}));
    auto w = add(*root);
    w->setWidthFromParent(-100);
    settle();
    EXPECT_FLOAT_EQ(w->dimensions.x, 400);
}

TEST_F(LayoutTest, LayoutRecursiveIsPreOrder) {
    std::vector<Widget*> order;
    auto a = add(*root);
    auto b = add(*a);
    auto c = add(*a);
    for (TestWidget* w : {a.get(), b.get(), c.get()}) w->layoutLog = &order;
    gui::updateLayoutRecursive(*a);
    EXPECT_EQ(order, (std::vector<Widget*>{a.get(), b.get(), c.get()}));
}

}  // namespace
