// The geometry of the view aids: the pitch quad's place, the grid's lines, the footprint's rule.

#include <gtest/gtest.h>

#include <algorithm>

#include "dynamic_drawing/scene/view_aids.h"
#include "visual/camera_pose.h"

namespace {

using namespace dynamic_drawing;

TEST(ViewAids, ThePitchQuadCoversMinusWidthToZeroAndZeroToHeight) {
    const Mat4 model = pitchQuadMatrix({0, 0, 0}, 105, 68);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    // The corners of the shaders' ground quad.
    for (Vec2f corner : {Vec2f{0, 0}, Vec2f{1, 0}, Vec2f{0, 1}, Vec2f{1, 1}}) {
        const Vec4f at = Mat4::transform(model, {corner.x, 0, corner.y, 1});
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
        minZ = std::min(minZ, at.z), maxZ = std::max(maxZ, at.z);
    }
    EXPECT_FLOAT_EQ(minX, -105.0f);
    EXPECT_FLOAT_EQ(maxX, 0.0f);
    EXPECT_FLOAT_EQ(minZ, 0.0f);
    EXPECT_FLOAT_EQ(maxZ, 68.0f);
}

TEST(ViewAids, TheGridEndsAt122AfterItsShift) {
    const std::vector<Vec3f> vertices = gridLineVertices();
    ASSERT_EQ(vertices.size(), 104u);
    float lastLine = -1e9f, spanMax = -1e9f;
    for (std::size_t i = 0; i < vertices.size(); i += 2) {
        const Vec3f a = vertices[i], b = vertices[i + 1];
        const bool alongX = a.z == b.z;
        lastLine = std::max(lastLine, (alongX ? a.z + kGridShift.z : a.x + kGridShift.x));
        spanMax = std::max(spanMax, alongX ? b.x + kGridShift.x : b.z + kGridShift.z);
    }
    EXPECT_FLOAT_EQ(lastLine, 122.0f);
    EXPECT_FLOAT_EQ(spanMax, 128.0f);
}

TEST(ViewAids, TheFootprintOnlyInAFreeViewThroughAnotherCamera) {
    CameraPose video, free;
    EXPECT_TRUE(showsCameraFootprint(true, free, video));
    EXPECT_FALSE(showsCameraFootprint(true, video, video)) << "no footprint from the video camera itself";
    EXPECT_FALSE(showsCameraFootprint(false, free, video)) << "only in the free view";
}

}  // namespace
