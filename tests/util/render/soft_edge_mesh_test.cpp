// The soft-edged mesh builders: rounded rectangles and feathered lines.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "util/render/soft_edge_mesh.h"

namespace {

struct Extent {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
};

// The extent of the vertices whose alpha is (or is not) zero.
Extent extentOf(const std::vector<Vec2f>& positions, const std::vector<Vec4f>& colors, bool transparent) {
    Extent e;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if ((colors[i].w == 0) != transparent) continue;
        e.minX = std::min(e.minX, positions[i].x), e.maxX = std::max(e.maxX, positions[i].x);
        e.minY = std::min(e.minY, positions[i].y), e.maxY = std::max(e.maxY, positions[i].y);
    }
    return e;
}

struct CornerCase {
    RoundedRectParams params;
    float radius;
    float inset;
};

TEST(GeometryRoundedRect, CoreRadiusAndInsetFollowFeatherAndClamping) {
    const CornerCase cases[] = {
        {{{100, 40}, 0, 8}, 8, 8},    // a plain rounded rectangle
        {{{100, 40}, 8, 8}, 4, 6},    // the feather eats half into the radius
        {{{100, 40}, 0, 50}, 20, 20}, // clamped to half the smaller side: a pill
        {{{100, 40}, 8, 1}, 0, 2},    // R - s/2 < 0: square corners, inset s/4
    };
    for (const CornerCase& c : cases) {
        const RoundedRectCorners corners = roundedRectCorners(c.params);
        EXPECT_FLOAT_EQ(corners.radius, c.radius) << c.params.radius << " " << c.params.feather;
        EXPECT_FLOAT_EQ(corners.inset, c.inset) << c.params.radius << " " << c.params.feather;
    }
}

TEST(GeometryRoundedRect, OpaqueCoreAndFadeReachTheirExtents) {
    std::vector<Vec2f> positions;
    std::vector<Vec4f> colors;
    const Vec4f color{0.1f, 0.2f, 0.3f, 0.8f};
    buildRoundedRect({{100, 40}, 8, 8}, color, positions, colors);
    ASSERT_EQ(positions.size(), 234u);
    ASSERT_EQ(colors.size(), 234u);
    for (const Vec4f& c : colors) {
        EXPECT_TRUE(c == color || c == (Vec4f{0.1f, 0.2f, 0.3f, 0}));
    }
    const Extent core = extentOf(positions, colors, false);
    EXPECT_FLOAT_EQ(core.minX, 2);
    EXPECT_FLOAT_EQ(core.maxX, 98);
    EXPECT_FLOAT_EQ(core.minY, 2);
    EXPECT_FLOAT_EQ(core.maxY, 38);
    const Extent fade = extentOf(positions, colors, true);
    EXPECT_FLOAT_EQ(fade.minX, -6);
    EXPECT_FLOAT_EQ(fade.maxX, 106);
    EXPECT_FLOAT_EQ(fade.minY, -6);
    EXPECT_FLOAT_EQ(fade.maxY, 46);
}

TEST(GeometryRoundedRect, WithoutFeatherTheShapeFillsItsRectangle) {
    std::vector<Vec2f> positions;
    std::vector<Vec4f> colors;
    buildRoundedRect({{100, 40}, 0, 8}, {1, 1, 1, 1}, positions, colors);
    const Extent all = extentOf(positions, colors, false);
    EXPECT_NEAR(all.minX, 0, 1e-5);
    EXPECT_NEAR(all.maxX, 100, 1e-5);
    EXPECT_NEAR(all.minY, 0, 1e-5);
    EXPECT_NEAR(all.maxY, 40, 1e-5);
    // The corner arcs stay inside the rectangle: the top-left corner point itself is cut off.
    for (const Vec2f& p : positions) EXPECT_FALSE(p.x < 2 && p.y < 2 && p.x + p.y < 2.3f) << p.x << "," << p.y;
}

TEST(GeometryFeatheredLine, TwelveVerticesPerSegmentOpaqueOnTheLine) {
    std::vector<Vec2f> positions{{1, 1}};
    std::vector<Vec4f> colors{{1, 1, 1, 1}};
    const Vec2f one[] = {{0, 0}};
    buildFeatheredLine(one, positions, colors, {1, 0, 0, 1}, 2);
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(colors.empty());

    const Vec2f three[] = {{0, 0}, {10, 0}, {10, 10}};
    buildFeatheredLine(three, positions, colors, {1, 0, 0, 1}, 2);
    ASSERT_EQ(positions.size(), 24u);
    ASSERT_EQ(colors.size(), 24u);
    // First segment, along +x: e = (0, 2).
    const Vec2f expected[12] = {{10, -2}, {0, 0}, {0, -2}, {10, -2}, {10, 0}, {0, 0},
                                {0, 0},   {10, 2}, {0, 2}, {0, 0},   {10, 0}, {10, 2}};
    const float alpha[12] = {0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(positions[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(positions[i].y, expected[i].y) << i;
        EXPECT_EQ(colors[i].w, alpha[i]) << i;
    }
}

TEST(GeometryFeatheredLine, RepeatedPointsLeaveNoVertexThatIsNotANumber) {
    std::vector<Vec2f> positions;
    std::vector<Vec4f> colors;
    const Vec2f points[] = {{0, 0}, {0, 0}, {5, 5}, {5, 5}};
    buildFeatheredLine(points, positions, colors, {1, 1, 1, 1}, 1);
    EXPECT_EQ(positions.size(), 12u);
    for (const Vec2f& p : positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
