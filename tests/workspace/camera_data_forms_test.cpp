// The stored binary forms of a drawing's camera data, and the colour of a detected cut.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "workspace/media/cut_marker_color.h"
#include "workspace/stand_ins/camera_poses_data.h"
#include "workspace/stand_ins/camera_solve_data.h"

namespace {

TEST(CameraPosesData, SerializesKeyframesAndInterpolatedCellsAndReadsThemBack) {
    CameraPosesData poses;
    poses.setFrameCount(3);
    ASSERT_TRUE(poses.setKeyframe(0, {0, 0, 0, 0, 0, 0, 0.5f}));
    ASSERT_TRUE(poses.setKeyframe(2, {2, 4, 6, 0, 0, 0, 0.5f}));
    EXPECT_FALSE(poses.setKeyframe(3, {}));

    std::vector<u8> bytes{1, 2, 3};
    poses.serialize(bytes);
    ASSERT_EQ(bytes.size(), 3 * CameraPoseCell_V3::kSize);

    CameraPosesData read;
    ASSERT_TRUE(read.deserialize(bytes.data(), bytes.size()));
    EXPECT_EQ(read.frameCount(), 3u);
    EXPECT_EQ(read.keyframeCount(), 3u);  // the interpolated cell became a keyframe
    ASSERT_TRUE(read.poseAt(1));
    EXPECT_FLOAT_EQ(read.poseAt(1)->x, 1);
    EXPECT_FLOAT_EQ(read.poseAt(1)->z, 3);
    EXPECT_FALSE(read.poseAt(3));
}

TEST(CameraPosesData, RefusesSizesThatAreNoMultipleOfTheCell) {
    std::vector<u8> bytes(57, 0);
    CameraPosesData poses;
    poses.setFrameCount(7);
    EXPECT_FALSE(poses.deserialize(bytes.data(), 57));
    EXPECT_FALSE(poses.deserialize(bytes.data(), 29));
    EXPECT_EQ(poses.frameCount(), 7u);
    EXPECT_TRUE(poses.deserialize(bytes.data(), 0));
    EXPECT_EQ(poses.frameCount(), 0u);
}

TEST(CameraSolveData, RoundTripsItsThreeMembers) {
    dynamic_drawing::CameraSolveData data;
    data.controlPoints[4] = {Vec2f(0.25f, -1.5f), Vec2f(3, 4)};
    data.controlPoints[-2] = {};
    data.trackingShifts = {Vec2f(1, 2)};
    data.isCameraSolved = {1, 1, 0};

    std::vector<u8> bytes;
    data.serialize(bytes);
    u32 version = 0;
    std::memcpy(&version, bytes.data(), 4);
    EXPECT_EQ(version, 1u);

    dynamic_drawing::CameraSolveData read;
    ASSERT_TRUE(read.deserialize(bytes.data(), bytes.size()));
    EXPECT_EQ(read, data);
    EXPECT_FALSE(read.allFramesSolved());
    read.isCameraSolved = {2, 1};
    EXPECT_TRUE(read.allFramesSolved());
}

TEST(CameraSolveData, RefusesShortForeignAndTruncatedInput) {
    dynamic_drawing::CameraSolveData data;
    data.controlPoints[1] = {Vec2f(1, 1)};
    data.isCameraSolved = {1, 1};
    std::vector<u8> bytes;
    data.serialize(bytes);

    dynamic_drawing::CameraSolveData read;
    EXPECT_FALSE(read.deserialize(bytes.data(), 3));
    std::vector<u8> foreign = bytes;
    foreign[0] = 2;
    EXPECT_FALSE(read.deserialize(foreign.data(), foreign.size()));
    for (std::size_t cut = 4; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(read.deserialize(bytes.data(), cut)) << cut;
        EXPECT_TRUE(read.empty()) << cut;
    }
    // A block length far beyond the input is refused before anything is allocated.
    std::vector<u8> huge = {1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f};
    EXPECT_FALSE(read.deserialize(huge.data(), huge.size()));
}

TEST(CutMarkerColor, ThresholdsAreStrict) {
    struct Case {
        float value;
        Optional<Vec3f> color;
    };
    const Case cases[] = {
        {4.5f, Vec3f(0.8f, 0.3f, 0.4f)},  {4.0f, Vec3f(1.0f, 0.5f, 0.3f)},
        {3.0f, Vec3f(1.0f, 0.8f, 0.3f)},  {2.0001f, Vec3f(1.0f, 0.8f, 0.3f)},
        {2.0f, {}},                       {-7.0f, {}},
        {std::numeric_limits<float>::quiet_NaN(), {}},
    };
    for (const Case& c : cases) {
        Optional<Vec3f> got = cutMarkerColor(c.value);
        ASSERT_EQ(got.has_value(), c.color.has_value()) << c.value;
        if (got) {
            EXPECT_EQ(*got, *c.color) << c.value;
        }
    }
}

}  // namespace
