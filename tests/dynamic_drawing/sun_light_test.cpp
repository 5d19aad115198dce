// The sun of the shadow pass: direction, depth range, covered square and light matrix.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dynamic_drawing/scene/sun_light.h"

namespace {

using namespace dynamic_drawing;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

TEST(SunLight, DirectionAndDepthRange) {
    struct Case {
        const char* what;
        float elevation, angle;
        Vec3f direction;
        float halfRange;
    };
    const float n = std::sqrt(0.001f * 0.001f + 0.999f * 0.999f);
    const Case cases[] = {
        {"a new document: sun overhead",
         kHalfPi,
         0.5f,
         {0.001f * std::sin(0.5f) / n, -0.999f / n, 0.001f * std::cos(0.5f) / n},
         25.015f},
        {"sun at the horizon", 0.0f, 0.0f, {0, 0, 1}, 175.0f},
        {"sun at the horizon, a quarter turn", 0.0f, kHalfPi, {1, 0, 0}, 175.0f},
    };
    for (const Case& c : cases) {
        const Vec3f d = sunDirection(c.elevation, c.angle);
        EXPECT_NEAR(d.x, c.direction.x, 1e-6f) << c.what;
        EXPECT_NEAR(d.y, c.direction.y, 1e-6f) << c.what;
        EXPECT_NEAR(d.z, c.direction.z, 1e-6f) << c.what;
        EXPECT_NEAR(shadowDepthHalfRange(c.elevation), c.halfRange, 1e-3f) << c.what;
    }
}

TEST(SunLight, TheCoveredSquareFollowsTheLargerSide) {
    EXPECT_FLOAT_EQ(shadowHalfWidth({150, 150}), 142.5f) << "no pitch";
    EXPECT_FLOAT_EQ(shadowHalfWidth({105, 68}), 99.75f);
    EXPECT_FLOAT_EQ(shadowHalfWidth({68, 105}), 99.75f);
}

TEST(SunLight, TheMatrixMapsTheCoveredSquareOntoTheMap) {
    // Sun overhead over a 105 × 68 pitch centred at (-52.5, 34): the pitch corners land inside
    // the map, a point a half-width beyond the centre on its edge, the ground inside the depth range.
    const Vec2f centre{-52.5f, 34.0f};
    const Mat4 light = sunLightMatrix(centre, {105, 68}, kHalfPi, 0.5f);
    for (Vec3f corner : {Vec3f{-105, 0, 0}, Vec3f{0, 0, 68}, Vec3f{-105, 0, 68}, Vec3f{0, 0, 0}}) {
        const Vec4f clip = Mat4::transform(light, {corner.x, corner.y, corner.z, 1});
        EXPECT_LT(std::abs(clip.x), 1.0f);
        EXPECT_LT(std::abs(clip.y), 1.0f);
        EXPECT_LT(std::abs(clip.z), 0.1f);
    }
    const Vec4f centreClip = Mat4::transform(light, {centre.x, 0, centre.y, 1});
    EXPECT_NEAR(centreClip.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centreClip.y, 0.0f, 1e-4f);
    const Vec4f edge = Mat4::transform(light, {centre.x + 99.75f, 0, centre.y, 1});
    EXPECT_NEAR(std::hypot(edge.x, edge.y), 1.0f, 1e-3f);
}

TEST(SunLight, WhatIsHigherTowardTheSunIsNearerInTheMap) {
    // Depth grows away from the sun: a point above the ground is nearer than the ground under it.
    for (float elevation : {0.6f, 1.2f, kHalfPi}) {
        const Mat4 light = sunLightMatrix({-52.5f, 34.0f}, {105, 68}, elevation, 2.4f);
        const Vec4f ground = Mat4::transform(light, {-50, 0, 30, 1});
        const Vec4f above = Mat4::transform(light, {-50, 5, 30, 1});
        EXPECT_LT(above.z, ground.z) << "elevation " << elevation;
    }
}

}  // namespace
