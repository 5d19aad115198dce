// The rim of a filled triangle list, built in the transform's output space.

#include <gtest/gtest.h>

#include <vector>

#include "util/render/polyline_mesh.h"

namespace {

const Vec2f UnitSquare[6] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};

TEST(PolylineRim, EachTriangleGetsAClosedFeatheredOutlineAfterTheTransform) {
    std::vector<Vec2f> positions;
    std::vector<Vec4f> colors;
    Mat4 scale = Mat4::identity();
    Mat4::scale(scale, Vec2f{100, 100});
    buildPolylineRim(UnitSquare, scale, {0, 0, 1, 1}, 3, positions, colors);
    ASSERT_EQ(positions.size(), 72u);
    // The first segment of the first triangle: (0,0) to (0,100) in output units, 3 wide.
    EXPECT_FLOAT_EQ(positions[1].y, 0);
    EXPECT_FLOAT_EQ(positions[4].y, 100);
    EXPECT_FLOAT_EQ(std::abs(positions[2].x), 3);
    // The diagonal edges of both triangles are rimmed as well: a vertex lies 3 units off (50, 50).
    bool diagonal = false;
    for (const Vec2f& p : positions) diagonal |= std::abs(p.x - p.y) > 4 && std::abs(p.x - p.y) < 4.3f;
    EXPECT_TRUE(diagonal);
}

TEST(PolylineRim, ATrailingIncompleteTriangleIsIgnored) {
    std::vector<Vec2f> positions;
    std::vector<Vec4f> colors;
    const Vec2f four[] = {{0, 0}, {0, 1}, {1, 1}, {5, 5}};
    buildPolylineRim(four, Mat4::identityMatrix, {1, 1, 1, 1}, 1, positions, colors);
    EXPECT_EQ(positions.size(), 36u);
    for (const Vec2f& p : positions) EXPECT_LT(p.x, 3);
    buildPolylineRim(std::span<const Vec2f>(four, 2), Mat4::identityMatrix, {1, 1, 1, 1}, 1, positions, colors);
    EXPECT_TRUE(positions.empty());
}

}  // namespace
