#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "util/math/vec.h"

namespace {


TEST(VecTypes, ArithmeticIsComponentWise) {
    const Vec2f a{1, 2};
    EXPECT_EQ(a + Vec2f(3, 4), (Vec2f{4, 6}));
    EXPECT_EQ(a * Vec2f(3, 4), (Vec2f{3, 8}));
    EXPECT_EQ(2.0f * a, (Vec2f{2, 4}));
    EXPECT_EQ(-a, (Vec2f{-1, -2}));
    EXPECT_EQ((Vec3f{2, 4, 6} / 2.0f), (Vec3f{1, 2, 3}));
    EXPECT_EQ((Vec4f{1, 2, 3, 4} - Vec4f{1, 1, 1, 1}), (Vec4f{0, 1, 2, 3}));
}

TEST(VecFunctions, LengthsDistancesAndNormalisation) {
    EXPECT_FLOAT_EQ(vec::length2({3, 4}), 5);
    EXPECT_FLOAT_EQ(vec::distance2({1, 1}, {4, 5}), 5);
    EXPECT_FLOAT_EQ(vec::distance3({1, 2, 3}, {3, 5, 9}), 7);

    const Vec2f n2 = vec::normalize2({3, 4});
    EXPECT_FLOAT_EQ(n2.x, 0.6f);
    EXPECT_FLOAT_EQ(n2.y, 0.8f);
    const Vec3f n3 = vec::normalize3({0, 0, -2});
    EXPECT_EQ(n3, (Vec3f{0, 0, -1}));

    EXPECT_TRUE(std::isnan(vec::normalize2({0, 0}).x));
}

TEST(VecFunctions, AngleIsTheDirectionFromTheSecondPointToTheFirst) {
    struct Case {
        Vec2f a, b;
        float angle;
    };
    const Case cases[] = {
        {{1, 0}, {0, 0}, 0},
        {{0, 1}, {0, 0}, std::numbers::pi_v<float> / 2},
        {{-1, 0}, {0, 0}, std::numbers::pi_v<float>},
        {{0, 0}, {0, 1}, -std::numbers::pi_v<float> / 2},
        {{5, 5}, {4, 4}, std::numbers::pi_v<float> / 4},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(vec::angle2(c.a, c.b), c.angle) << c.a.x << "," << c.a.y;
}

TEST(VecFunctions, SinCosPutsTheSineFirstAndRotateTurnsCounterClockwise) {
    EXPECT_EQ(vec::sinCos(0), (Vec2f{0, 1}));
    const Vec2f quarter = vec::sinCos(std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(quarter.x, 1, 1e-6f);
    EXPECT_NEAR(quarter.y, 0, 1e-6f);

    const Vec2f r = vec::rotate2({1, 0}, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);

    EXPECT_EQ(vec::cross3({1, 0, 0}, {0, 1, 0}), (Vec3f{0, 0, 1}));
}

TEST(VecFunctions, RangeMappingRoundTripsAndDoesNotClamp) {
    const GenericRange<float> xs{0.098f, 0.902f};
    const GenericRange<float> ys{0.715f, 1.0f};
    const Vec2f t = vec::invLerp2(xs, ys, {0.5f, 0.715f});
    EXPECT_FLOAT_EQ(t.x, 0.5f);
    EXPECT_FLOAT_EQ(t.y, 0.0f);

    const Vec2f outside = vec::invLerp2({0, 10}, {10, 20}, {20, 5});
    EXPECT_FLOAT_EQ(outside.x, 2.0f);
    EXPECT_FLOAT_EQ(outside.y, -0.5f);

    const Vec2f back = vec::lerp2({0, 10}, {10, 20}, outside);
    EXPECT_FLOAT_EQ(back.x, 20);
    EXPECT_FLOAT_EQ(back.y, 5);

    EXPECT_FALSE(std::isfinite(vec::invLerp2({1, 1}, {0, 1}, {2, 0}).x));
}

TEST(VecFunctions, SmoothstepClampsAndEasesInBetween) {
    EXPECT_EQ(vec::smoothstep(1, 3, 0), 0);
    EXPECT_EQ(vec::smoothstep(1, 3, 5), 1);
    EXPECT_FLOAT_EQ(vec::smoothstep(1, 3, 2), 0.5f);
    EXPECT_FLOAT_EQ(vec::smoothstep(0, 4, 1), 0.15625f);  // t = 0.25: 0.0625 * 2.5
}

}  // namespace
