// What a background blur works on: the cases that do nothing, the reduced buffer sizes, and the
// region in the pixels of targets with offsets and at other scales.

#include <gtest/gtest.h>

#include "gui/render/blur_plan.h"

namespace {

using gui::BlurRequest;
using gui::planBlur;

constexpr GenericVec::Vec2<u32> kTarget{800, 600};

TEST(BlurPlan, RequestsThatBlurNothing) {
    struct Case {
        const char* what;
        BlurRequest request;
    };
    const Case cases[] = {
        {"radius 0", {10, 10, 100, 60, 0}},
        {"radius 256", {10, 10, 100, 60, 256}},
        {"width 7.9", {10, 10, 7.9f, 60, 4}},
        {"height 7.9", {10, 10, 60, 7.9f, 4}},
        {"reduced to 3 pixels wide", {10, 10, 31, 60, 32}},
        {"left of the target", {-95, 10, 100, 60, 4}},
        {"below the target", {10, 595, 100, 60, 4}},
        {"not a number", {10, 10, 0.0f / 0.0f, 60, 4}},
    };
    for (const Case& c : cases) EXPECT_FALSE(planBlur(c.request, 1.0f, {}, kTarget)) << c.what;
}

TEST(BlurPlan, LargerRadiiWorkInSmallerBuffers) {
    struct Case {
        u32 radius;
        u32 reduction;
    };
    for (const Case c : {Case{1, 1}, {2, 2}, {5, 2}, {6, 3}, {9, 3}, {10, 4}, {31, 4}, {32, 8}, {255, 8}}) {
        EXPECT_EQ(gui::blurReduction(c.radius), c.reduction) << c.radius;
    }
    const auto plan = planBlur({10, 10, 100, 60, 40}, 1.0f, {}, kTarget);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->bufferSize, (GenericVec::Vec2<u32>{12, 7}));
}

TEST(BlurPlan, RegionIsInTheTargetsPixelsAndCutToIt) {
    // At scale 2 in a target whose corner lies at (100, 50): the region starts 20 units in.
    auto plan = planBlur({120, 60, 100, 40, 8}, 2.0f, {100, 50}, kTarget);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->x, 40);
    EXPECT_EQ(plan->y, 20);
    EXPECT_EQ(plan->width, 200);
    EXPECT_EQ(plan->height, 80);
    EXPECT_EQ(plan->logicalSize, (Vec2f{100, 40}));

    // Hanging over the left and right edges: only the part inside is blurred, and the buffers
    // are sized for it.
    plan = planBlur({-20, 10, 900, 40, 32}, 1.0f, {}, kTarget);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->x, 0);
    EXPECT_EQ(plan->width, 800);
    EXPECT_EQ(plan->bufferSize, (GenericVec::Vec2<u32>{100, 5}));
}

}  // namespace
