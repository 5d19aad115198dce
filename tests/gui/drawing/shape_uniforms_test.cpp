// The uniform values of the GUI shapes: radius limits and the UI scale.

#include <gtest/gtest.h>

#include "gui/render/shape_uniforms.h"

namespace {

using gui::roundedRectUniforms;

TEST(GuiShaderUniforms, RoundedRectangleRadiusIsCutToHalfTheSmallerSide) {
    struct Case {
        Vec2f size;
        float radius;
        float expected;
    };
    for (const Case c : {Case{{100, 20}, 50, 10}, {{100, 20}, 8, 8}, {{100, 20}, 0, 0}, {{20, 100}, 15, 10},
                         {{0, 40}, 8, 0}}) {
        EXPECT_EQ(gui::effectiveRadius(c.size, c.radius), c.expected) << c.size.x << "x" << c.size.y;
    }
}

TEST(GuiShaderUniforms, ScaledRectangleHasPixelDimensionsAndRadius) {
    const auto scaled = roundedRectUniforms({100, 20}, 8, 2.0f);
    EXPECT_EQ(scaled.dimensions, (Vec2f{200, 40}));
    EXPECT_EQ(scaled.radius, 16.0f);
    // The limit is taken on the unscaled size.
    EXPECT_EQ(roundedRectUniforms({100, 20}, 50, 2.0f).radius, 20.0f);
    const auto unscaled = roundedRectUniforms({100, 20}, 8, 1.0f, 2.0f, {1, 0, 0, 1});
    EXPECT_EQ(unscaled.dimensions, (Vec2f{100, 20}));
    EXPECT_EQ(unscaled.borderWidth, 2.0f);
}

TEST(GuiShaderUniforms, PlainRectangleAfterABorderedOneHasNoBorder) {
    const auto plain = roundedRectUniforms({100, 20}, 8, 1.0f);
    EXPECT_EQ(plain.borderWidth, 0.0f);
    EXPECT_EQ(plain.borderColor.w, 0.0f);
}

TEST(GuiShaderUniforms, ProgressShapeRadiusNeverExceeds32) {
    EXPECT_EQ(gui::progressBarRadius({400, 200}), 32.0f);
    EXPECT_EQ(gui::progressBarRadius({200, 16}), 8.0f);
    EXPECT_EQ(gui::progressBarRadius({10, 200}), 5.0f);
}

}  // namespace
