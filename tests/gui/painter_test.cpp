#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "gui/painter.h"
#include "gui/widget_projection.h"
#include "gui_test_support.h"
#include "util/math/mat4.h"

namespace {

using gui::Painter;
using gui_test::TestWidget;

TEST(Painter, NewPainterIsAtTheOrigin) {
    Painter painter;
    EXPECT_EQ(painter.currentTransform(), (Vec2f{0, 0}));
    EXPECT_EQ(painter.parentTransform(), (Vec2f{0, 0}));
    EXPECT_EQ(painter.tickProgress, 0.0f);
    EXPECT_EQ(painter.viewportSize, (Vec2f{0, 0}));
}

TEST(Painter, PushRecordsTheAbsoluteCornerAndPopRestores) {
    Painter painter;
    TestWidget parent(nullptr), child(nullptr);
    parent.position = {100, 100};
    child.position = {10, 20};
    child.drawOffset = {0, 5};
    painter.pushTransform(parent);
    EXPECT_EQ(painter.parentTransform(), (Vec2f{0, 0}));
    painter.pushTransform(child);
    EXPECT_EQ(painter.currentTransform(), (Vec2f{110, 125}));
    EXPECT_EQ(child.cachedPosition, (Vec2f{110, 125}));
    EXPECT_EQ(painter.parentTransform(), (Vec2f{100, 100}));
    painter.popTransform();
    EXPECT_EQ(painter.currentTransform(), (Vec2f{100, 100}));
    EXPECT_EQ(child.cachedPosition, (Vec2f{110, 125}));
}

TEST(Painter, SixtyThreePushesAtMost) {
    Painter painter;
    TestWidget w(nullptr);
    w.position = {1, 0};
    for (u32 i = 0; i < Painter::MaxDepth; ++i) painter.pushTransform(w);
    EXPECT_EQ(painter.currentTransform(), (Vec2f{63, 0}));
    try {
        painter.pushTransform(w);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "transform stack overflow");
    }
    EXPECT_EQ(painter.currentTransform(), (Vec2f{63, 0}));
    EXPECT_EQ(painter.depth(), 63u);
}

TEST(Painter, PopOnANewPainterUnderflows) {
    Painter painter;
    try {
        painter.popTransform();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "transform stack underflow");
    }
    EXPECT_EQ(painter.depth(), 0u);
}

class PainterTreeTest : public gui_test::RootFixture {};

TEST_F(PainterTreeTest, DrawingRecordsPositionsOfVisibleWidgetsOnly) {
    auto a = add(*root, {10, 20}, {100, 100});
    auto b = add(*a, {5, 5}, {10, 10});
    auto hidden = add(*a, {1, 1}, {10, 10});
    hidden->setVisible(false);
    frame();
    EXPECT_EQ(a->cachedPosition, (Vec2f{10, 20}));
    EXPECT_EQ(b->cachedPosition, (Vec2f{15, 25}));
    EXPECT_EQ(hidden->cachedPosition.x, gui::Widget::NeverDrawn);
}

TEST_F(PainterTreeTest, AThrowingDrawLeavesThePainterBalanced) {
    struct Failing : TestWidget {
        using TestWidget::TestWidget;
        void draw(Painter&) override { throw std::runtime_error("draw failed"); }
    };
    auto a = add(*root, {10, 10}, {10, 10});
    gui::makeChild<Failing>(*a);
    Painter painter;
    EXPECT_THROW(root->drawChildren(painter), std::runtime_error);
    EXPECT_EQ(painter.depth(), 0u);
}

// A point (x, y, 0) of the layout lands where an orthographic projection of the viewport puts it.
TEST(PainterProjection, PlaneZeroMatchesTheLayout) {
    Painter painter;
    painter.viewportSize = {1920, 1080};
    TestWidget w(nullptr);
    w.position = {300, 200};
    painter.pushTransform(w);
    const Vec2f size{400, 300};
    const float fov = std::numbers::pi_v<float> / 2;
    const Mat4 m = gui::widgetPerspective(painter, size, Mat4::identity(), fov);
    for (const Vec2f p : {Vec2f{300, 200}, Vec2f{700, 500}, Vec2f{500, 350}, Vec2f{0, 0}}) {
        const Vec4f clip = Mat4::transform(m, {p.x, p.y, 0.0f, 1.0f});
        EXPECT_NEAR(clip.x / clip.w, 2.0f * p.x / 1920.0f - 1.0f, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, 1.0f - 2.0f * p.y / 1080.0f, 1e-4f);
    }
    // At 90 degrees the eye stands half the viewport height away: w = 540 on the plane.
    const Vec4f centre = Mat4::transform(m, {500, 350, 0, 1});
    EXPECT_NEAR(centre.w, 540.0f, 1e-2f);
    // Pushed back, content shrinks towards the widget's centre.
    const Vec4f far = Mat4::transform(m, {700, 500, 540, 1});
    const float ndcX = far.x / far.w;
    EXPECT_LT(ndcX, 2.0f * 700 / 1920.0f - 1.0f);
    EXPECT_GT(ndcX, 2.0f * 500 / 1920.0f - 1.0f);
}

}  // namespace
