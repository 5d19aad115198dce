#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "util/camera_track.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expectKeyNear(const CameraKey& actual, const CameraKey& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.position.x, expected.position.x, tolerance);
    EXPECT_NEAR(actual.position.y, expected.position.y, tolerance);
    EXPECT_NEAR(actual.position.z, expected.position.z, tolerance);
    EXPECT_NEAR(actual.horizontalAngle, expected.horizontalAngle, tolerance);
    EXPECT_NEAR(actual.verticalAngle, expected.verticalAngle, tolerance);
    EXPECT_NEAR(actual.rollAngle, expected.rollAngle, tolerance);
    EXPECT_NEAR(actual.fov, expected.fov, tolerance);
}

CameraKey makeKey(float x, float yaw, float pitch, float roll, float fov) {
    CameraKey key;
    key.position = {x, 10, -x};
    key.horizontalAngle = yaw;
    key.verticalAngle = pitch;
    key.rollAngle = roll;
    key.fov = fov;
    return key;
}

class CameraTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        track.setFrameCount(100);
        ASSERT_TRUE(track.setKey(10, key10));
        ASSERT_TRUE(track.setKey(20, key20));
    }

    CameraTrack track;
    const CameraKey key10 = makeKey(0, 0.2f, -0.3f, 0.0f, 0.5f);
    const CameraKey key20 = makeKey(4, 0.8f, -0.1f, 0.2f, 0.7f);
};

TEST(CameraKeyInterpolate, EndsReproduceTheKeysAndTheMiddleBlendsDirections) {
    EXPECT_FLOAT_EQ(CameraKey{}.fov, 0.6283185f);
    const CameraKey a = makeKey(0, 0.2f, -0.3f, 0.0f, 0.5f);
    const CameraKey b = makeKey(4, 0.8f, -0.1f, 0.2f, 0.7f);
    expectKeyNear(CameraKey::interpolate(a, b, 0), a);
    expectKeyNear(CameraKey::interpolate(a, b, 1), b);

    const CameraKey mid = CameraKey::interpolate(a, b, 0.5f);
    EXPECT_NEAR(mid.position.x, 2, 1e-6f);
    EXPECT_NEAR(mid.rollAngle, 0.1f, 1e-6f);
    EXPECT_NEAR(mid.fov, 0.6f, 1e-6f);
    EXPECT_NEAR(mid.horizontalAngle, 0.5f, 0.01f);
    // The blended direction is shorter than a unit vector, so the pitch comes out flatter.
    EXPECT_GT(mid.verticalAngle, -0.2f);
    EXPECT_LT(mid.verticalAngle, -0.19f);
}

TEST(CameraKeyInterpolate, YawTakesTheShortWayAcrossTheSeam) {
    const CameraKey a = makeKey(0, 3.0f, 0, 0, 0.6f);
    const CameraKey b = makeKey(0, -3.0f, 0, 0, 0.6f);
    const CameraKey mid = CameraKey::interpolate(a, b, 0.5f);
    EXPECT_NEAR(std::abs(mid.horizontalAngle), kPi, 1e-4f);

    // Straight up at both ends stays finite despite rounding.
    const CameraKey up = makeKey(0, 0.3f, kPi / 2, 0, 0.6f);
    for (float t : {0.1f, 0.3f, 0.7f}) EXPECT_FALSE(std::isnan(CameraKey::interpolate(up, up, t).verticalAngle));
}

TEST_F(CameraTrackTest, PoseAtReturnsKeysInterpolatesBetweenAndHoldsOutside) {
    struct Case {
        u64 frame;
        CameraKey expected;
    };
    const Case cases[] = {
        {10, key10},
        {20, key20},
        {0, key10},
        {5, key10},
        {25, key20},
        {99, key20},
        {15, CameraKey::interpolate(key10, key20, 0.5f)},
        {12, CameraKey::interpolate(key10, key20, 0.2f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const Optional<CameraKey> pose = track.poseAt(c.frame);
        ASSERT_TRUE(pose.has_value());
        expectKeyNear(*pose, c.expected, 1e-6f);
    }
    EXPECT_FALSE(track.poseAt(100).has_value());
    EXPECT_FALSE(track.poseAt(std::numeric_limits<u64>::max()).has_value());
}

TEST_F(CameraTrackTest, NearestKeyPrefersTheEarlierKeyOnlyWhenStrictlyCloser) {
    struct Case {
        u64 frame;
        i64 distance;
        bool later;
    };
    const Case cases[] = {
        {15, 5, true},    // tie goes to the later key
        {14, -4, false},
        {16, 4, true},
        {10, 0, false},
        {20, 0, true},
        {0, 10, false},   // before every key
        {99, -79, true},  // after every key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const Optional<NearestCameraKey> nearest = track.nearestKey(c.frame);
        ASSERT_TRUE(nearest.has_value());
        EXPECT_EQ(nearest->distance, c.distance);
        EXPECT_EQ(nearest->key, c.later ? key20 : key10);
    }
    EXPECT_FALSE(track.nearestKey(100).has_value());
}

TEST_F(CameraTrackTest, KeysOnlyBelowTheFrameCount) {
    EXPECT_FALSE(track.setKey(100, key10));
    EXPECT_EQ(track.keys().size(), 2u);

    EXPECT_TRUE(track.setKey(10, key20));  // replaces
    EXPECT_EQ(track.poseAt(10).value(), key20);

    // Shrinking keeps the keys beyond the new count, out of reach until it grows again.
    track.setFrameCount(15);
    EXPECT_EQ(track.keys().size(), 2u);
    EXPECT_FALSE(track.poseAt(20).has_value());
    track.setFrameCount(100);
    EXPECT_EQ(track.poseAt(20).value(), key20);
}

TEST(CameraTrackEmpty, EveryLookupIsEmptyWithoutFramesOrKeys) {
    CameraTrack track;
    EXPECT_EQ(track.frameCount(), 0u);
    EXPECT_FALSE(track.setKey(0, CameraKey{}));
    EXPECT_FALSE(track.poseAt(0).has_value());
    EXPECT_FALSE(track.nearestKey(0).has_value());

    track.setFrameCount(10);
    EXPECT_FALSE(track.poseAt(3).has_value());
    EXPECT_FALSE(track.nearestKey(3).has_value());
}

TEST_F(CameraTrackTest, EraseRangeIsInclusiveAndClearKeepsTheFrameCount) {
    ASSERT_TRUE(track.setKey(30, key10));
    track.eraseRange(10, 10);
    EXPECT_EQ(track.keys().size(), 2u);
    EXPECT_FALSE(track.keys().contains(10));

    track.eraseRange(21, 19);  // empty range
    EXPECT_EQ(track.keys().size(), 2u);
    track.eraseRange(20, 30);
    EXPECT_TRUE(track.keys().empty());

    ASSERT_TRUE(track.setKey(5, key10));
    track.clear();
    EXPECT_TRUE(track.keys().empty());
    EXPECT_EQ(track.frameCount(), 100u);
}

}  // namespace
