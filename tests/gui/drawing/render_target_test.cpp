// Render-target projections (the shared 0.1-unit shift, upright and flipped targets) and the
// stack's depth limit.

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/render/render_target.h"

namespace {

using gui::renderTargetProjection;

void expectNear(Vec2f actual, Vec2f expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(RenderTargetProjection, TargetWithoutOffsetStartsAtTheShiftAndSpansItsPixelsOverTheScale) {
    const Mat4 projection = renderTargetProjection({200, 100}, 2.0f, {}, false);
    // Upright: the content's top-left corner is GL's top-left corner.
    expectNear(Mat4::transformPoint(projection, {0.1f, 0.1f}), {-1.0f, 1.0f});
    expectNear(Mat4::transformPoint(projection, {100.1f, 50.1f}), {1.0f, -1.0f});
}

TEST(RenderTargetProjection, OffsetMovesTheTargetsCornerAndFlippedPutsTheTopAtTheFirstRow) {
    const Mat4 upright = renderTargetProjection({64, 32}, 1.0f, {30, 40}, false);
    expectNear(Mat4::transformPoint(upright, {30.1f, 40.1f}), {-1.0f, 1.0f});
    const Mat4 flipped = renderTargetProjection({64, 32}, 1.0f, {30, 40}, true);
    // GL's first row is its bottom.
    expectNear(Mat4::transformPoint(flipped, {30.1f, 40.1f}), {-1.0f, -1.0f});
    expectNear(Mat4::transformPoint(flipped, {94.1f, 72.1f}), {1.0f, 1.0f});
}

TEST(RenderTargetStack, SixtyThreeTargetsNestAndTheNextOneIsRefused) {
    gui::RenderTargetStack stack;
    EXPECT_EQ(stack.top(), nullptr);
    for (u32 i = 0; i < gui::RenderTargetStack::MaxDepth; ++i) stack.push({nullptr, {}, {float(i), 0}, false});
    EXPECT_THROW(stack.push({}), std::runtime_error);
    EXPECT_EQ(stack.top()->offset.x, 62.0f);
    stack.pop();
    EXPECT_EQ(stack.top()->offset.x, 61.0f);
    stack.reset();
    EXPECT_THROW(stack.pop(), std::runtime_error);
}

}  // namespace
