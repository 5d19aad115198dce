// The path mesh's hit test, headless: the body alone counts (not the head), a point on it is at
// distance 0, others at the distance to the nearest body vertex, and the hit geometry is built
// again only when the style changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "visual/path_mesh.h"
#include "visual/stroke_geometry.h"
#include "visual/stroke_style.h"

namespace {

visual::StrokeStyle makeStyle(std::vector<Vec2f> points, bool curved, float height = 0) {
    visual::StrokeStyle style;
    visual::StrokeParams stroke;
    stroke.width = 1;
    stroke.curved = curved;
    stroke.height = height;
    style.setStroke(stroke);
    visual::PathGeometry::setPoints(style, points);
    return style;
}

TEST(PathMeshHitTest, DistancesToAStraightStroke) {
    // From (0, 0) to (10, 0), half width 1, with round joins (height 0) and an arrowhead that the
    // hit test leaves out.
    visual::StrokeStyle style = makeStyle({{0, 0}, {10, 0}}, false);
    visual::PathMesh mesh(style);
    struct Case {
        Vec2f point;
        float low;
        float high;
    };
    for (const Case& c : {Case{{5, 0}, 0, 0}, Case{{5, 0.5f}, 0, 0}, Case{{0.2f, -0.2f}, 0, 0},
                          Case{{5, 3}, 1.9f, 3.0f}, Case{{-5, 0}, 4.0f, 4.0001f}, Case{{13, 0}, 2.0f, 2.0001f}}) {
        const float d = mesh.distanceTo(c.point);
        EXPECT_GE(d, c.low) << c.point.x << "," << c.point.y;
        EXPECT_LE(d, c.high) << c.point.x << "," << c.point.y;
    }
}

TEST(PathMeshHitTest, OnePointIsTheRoundJoinAloneStraightAndNothingCurved) {
    visual::StrokeStyle straight = makeStyle({{3, 3}}, false);
    visual::PathMesh straightMesh(straight);
    EXPECT_EQ(straightMesh.distanceTo({3.2f, 3.3f}), 0.0f) << "inside the 16-sided disc of radius 1";
    EXPECT_NEAR(straightMesh.distanceTo({3, 6}), 2.0f, 1e-4f) << "to the disc's top vertex";

    visual::StrokeStyle arced = makeStyle({{3, 3}}, false, 0.5f);
    visual::PathMesh arcedMesh(arced);
    EXPECT_EQ(arcedMesh.distanceTo({3, 3}), std::numeric_limits<float>::max()) << "no join without height 0";

    visual::StrokeStyle curved = makeStyle({{3, 3}}, true);
    visual::PathMesh curvedMesh(curved);
    EXPECT_EQ(curvedMesh.distanceTo({3, 3}), std::numeric_limits<float>::max());
}

TEST(PathMeshHitTest, TheHitGeometryFollowsTheStylesChanges) {
    visual::StrokeStyle style = makeStyle({{0, 0}, {10, 0}}, false);
    visual::PathMesh mesh(style);
    EXPECT_EQ(mesh.distanceTo({5, 0}), 0.0f);
    const visual::StrokeGeometry* built = mesh.hitGeometry.get();
    EXPECT_EQ(mesh.distanceTo({6, 0}), 0.0f);
    EXPECT_EQ(mesh.hitGeometry.get(), built) << "kept while the style is unchanged";

    const std::vector<Vec2f> moved{{0, 20}, {10, 20}};
    visual::PathGeometry::setPoints(style, moved);
    EXPECT_GT(mesh.distanceTo({5, 0}), 18.0f);
    EXPECT_EQ(mesh.distanceTo({5, 20}), 0.0f);
}

TEST(PathMeshHitTest, TheBoundingBoxMaximumCountsAsOutside) {
    // A horizontal band from x = 0 to 10, y from -1 to 1 (no joins): a point on its top edge lies
    // on the exclusive side of every triangle's bounding box, a point on its bottom edge inside.
    visual::StrokeStyle style = makeStyle({{0, 0}, {10, 0}}, false, 0.5f);
    visual::PathMesh mesh(style);
    EXPECT_EQ(mesh.distanceTo({5, 0}), 0.0f);
    std::vector<float> top;
    for (const visual::StrokeTriangle& t : mesh.hitGeometry->triangles)
        for (Vec2f v : t)
            if (std::fabs(v.y - 1) < 1e-5f) top.push_back(v.x);
    std::sort(top.begin(), top.end());
    top.erase(std::unique(top.begin(), top.end()), top.end());
    ASSERT_GE(top.size(), 2u);
    const float between = (top[0] + top[1]) / 2;
    EXPECT_EQ(mesh.distanceTo({between, -1}), 0.0f) << "the minimum is inclusive";
    EXPECT_NEAR(mesh.distanceTo({between, 1}), (top[1] - top[0]) / 2, 1e-4f) << "the maximum is exclusive";
}

}  // namespace
