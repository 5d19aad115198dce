#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "util/math/vec.h"
#include "util/mesh/edge_counter.h"
#include "util/mesh/mesh_gen.h"

namespace {

void expectPointNear(Vec2f actual, Vec2f expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

float signedArea(Vec2f a, Vec2f b, Vec2f c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// Every triangle turns the same way: the circle points run clockwise (from +y towards +x).
void expectClockwise(const std::vector<Triangle2>& triangles) {
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        EXPECT_LT(signedArea(triangles[i].a, triangles[i].b, triangles[i].c), 0) << "triangle " << i;
    }
}

TEST(MeshCircle, RingBetweenARadiusAndZeroStartsAtTheTop) {
    const std::vector<Triangle2> ring = mesh::circleVertices(4, 1.0f, 0.0f, {0, 0});
    ASSERT_EQ(ring.size(), 8u);
    expectPointNear(ring[0].a, {0, 0});
    expectPointNear(ring[0].b, {0, 1});
    expectPointNear(ring[0].c, {1, 0});
    // The second triangle of a segment is degenerate when the other radius is 0.
    EXPECT_NEAR(signedArea(ring[1].a, ring[1].b, ring[1].c), 0, 1e-6f);
}

TEST(MeshCircle, RingCornersLieOnBothRadiiWithOneWinding) {
    const Vec2f centre{5, -3};
    for (auto [inner, outer] : {std::pair{0.8f, 1.0f}, std::pair{1.0f, 0.75f}}) {
        const std::vector<Triangle2> ring = mesh::circleVertices(16, inner, outer, centre);
        ASSERT_EQ(ring.size(), 32u);
        for (std::size_t i = 0; i < ring.size(); i += 2) {
            // (B_j, A_j, A_k) then (B_j, A_k, B_k)
            EXPECT_NEAR(vec::distance2(ring[i].a, centre), outer, 1e-5f);
            EXPECT_NEAR(vec::distance2(ring[i].b, centre), inner, 1e-5f);
            EXPECT_NEAR(vec::distance2(ring[i].c, centre), inner, 1e-5f);
            EXPECT_NEAR(vec::distance2(ring[i + 1].c, centre), outer, 1e-5f);
            EXPECT_EQ(ring[i].c, ring[i + 1].b);
        }
        // The last segment closes on the first circle point.
        EXPECT_EQ(ring.back().c, ring.front().a);
        const float sign = inner < outer ? 1.0f : -1.0f;
        for (const Triangle2& t : ring) EXPECT_GT(sign * signedArea(t.a, t.b, t.c), 0);
    }
}

TEST(MeshCircle, ManySegmentsTerminateAndCloseTheLoop) {
    for (u16 segments : {u16{255}, u16{256}, u16{300}, u16{1000}}) {
        SCOPED_TRACE(segments);
        const std::vector<Triangle2> ring = mesh::circleVertices(segments, 0.5f, 1.0f, {0, 0});
        EXPECT_EQ(ring.size(), 2u * segments);
        EXPECT_EQ(ring.back().c, ring.front().a);

        const std::vector<Triangle2> disc = mesh::discVertices(segments, 2.0f, {1, 1});
        ASSERT_EQ(disc.size(), segments);
        EXPECT_EQ(disc.back().c, disc.front().b);
        expectClockwise(disc);
    }
    EXPECT_TRUE(mesh::circleVertices(0, 1, 2, {0, 0}).empty());
    EXPECT_TRUE(mesh::discVertices(0, 1, {0, 0}).empty());
}

TEST(MeshDisc, ThreeSegmentsReachTopAndLowerCorners) {
    const float r = 2.0f;
    const Vec2f centre{1, 1};
    const std::vector<Triangle2> disc = mesh::discVertices(3, r, centre);
    ASSERT_EQ(disc.size(), 3u);
    const Vec2f outer[] = {{0, r}, {r * 0.8660254f, -r * 0.5f}, {-r * 0.8660254f, -r * 0.5f}};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(disc[j].a, centre);
        expectPointNear(disc[j].b, centre + outer[j]);
        expectPointNear(disc[j].c, centre + outer[(j + 1) % 3]);
    }
    expectClockwise(disc);
}

TEST(MeshThickLine, StripOffsetsEachPointByTheNormalOfTheSegmentLeavingIt) {
    std::vector<Vec2f> buffer;
    const Vec2f straight[] = {{0, 0}, {1, 0}};
    mesh::thickLineStrip(straight, buffer, 1.0f);
    ASSERT_EQ(buffer.size(), 4u);
    expectPointNear(buffer[0], {0, -1});
    expectPointNear(buffer[1], {0, 1});
    expectPointNear(buffer[2], {1, -1});
    expectPointNear(buffer[3], {1, 1});

    const Vec2f bent[] = {{0, 0}, {2, 0}, {2, 2}};
    mesh::thickLineStrip(bent, buffer, 0.5f);
    ASSERT_EQ(buffer.size(), 6u);
    expectPointNear(buffer[0], {0, -0.5f});
    expectPointNear(buffer[2], {2.5f, 0});  // the bend takes the upward segment's normal, no mitre
    expectPointNear(buffer[3], {1.5f, 0});
    expectPointNear(buffer[4], {2.5f, 2});  // the end repeats the last segment's normal
    expectPointNear(buffer[5], {1.5f, 2});
}

TEST(MeshThickLine, BufferIsReusedWhileTheCountStaysTheSame) {
    std::vector<Vec2f> buffer;
    const Vec2f first[] = {{0, 0}, {1, 0}, {2, 0}};
    const Vec2f second[] = {{5, 5}, {6, 6}, {7, 5}};
    mesh::thickLineStrip(first, buffer, 1.0f);
    const Vec2f* storage = buffer.data();
    mesh::thickLineStrip(second, buffer, 1.0f);
    EXPECT_EQ(buffer.data(), storage);
    EXPECT_EQ(buffer.size(), 6u);

    const Vec2f single[] = {{1, 1}};
    mesh::thickLineStrip(single, buffer, 1.0f);
    EXPECT_EQ(buffer.size(), 2u);
    mesh::thickLineStrip({}, buffer, 1.0f);
    EXPECT_TRUE(buffer.empty());
}

TEST(MeshOutline, BandsAlongEveryEdgeThenOctagonCorners) {
    const Vec2f single[] = {{1, 1}};
    EXPECT_TRUE(mesh::outlineTriangles(single, 2.0f).empty());
    EXPECT_TRUE(mesh::outlineTriangles({}, 2.0f).empty());

    const Vec2f two[] = {{0, 0}, {10, 0}};
    EXPECT_EQ(mesh::outlineTriangles(two, 2.0f).size(), 60u);  // there, back, two corner fans

    const Vec2f square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Vec2f> outline = mesh::outlineTriangles(square, 2.0f);
    ASSERT_EQ(outline.size(), 6u * 4 + 24u * 4);
    // First band: along the bottom edge, the left normal is +y, half the width each side.
    const Vec2f band[] = {{0, 1}, {10, 1}, {10, -1}, {0, 1}, {10, -1}, {0, -1}};
    for (int i = 0; i < 6; ++i) expectPointNear(outline[i], band[i]);
    // The closing band runs from the last point back to the first.
    expectPointNear(outline[18], {1, 10});
    expectPointNear(outline[19], {1, 0});
    // Corner fans: octagons of radius 1 around each point, centre first.
    for (int corner = 0; corner < 4; ++corner) {
        const std::size_t start = 24 + 24 * static_cast<std::size_t>(corner);
        EXPECT_EQ(outline[start], square[corner]);
        expectPointNear(outline[start + 1], square[corner] + Vec2f{0, 1});
        for (std::size_t k = 0; k < 24; ++k) {
            EXPECT_LE(vec::distance2(outline[start + k], square[corner]), 1.0f + 1e-5f);
        }
    }
}

TEST(MeshFan, FansAroundACentreAndAroundTheCentroid) {
    const Vec2f points[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const std::vector<Vec2f> fan = mesh::fanTriangles(points, {9, 9});
    ASSERT_EQ(fan.size(), 12u);
    EXPECT_EQ(fan[0], (Vec2f{9, 9}));
    EXPECT_EQ(fan[1], points[0]);
    EXPECT_EQ(fan[2], points[1]);
    EXPECT_EQ(fan[10], points[3]);
    EXPECT_EQ(fan[11], points[0]);

    const std::vector<Vec2f> centred = mesh::centroidFan(points);
    ASSERT_EQ(centred.size(), 12u);
    for (std::size_t i = 0; i < centred.size(); i += 3) EXPECT_EQ(centred[i], (Vec2f{2, 2}));
    EXPECT_TRUE(mesh::centroidFan({}).empty());
    EXPECT_TRUE(mesh::fanTriangles({}, {0, 0}).empty());
}

TEST(MeshLift, PlanePointsGoOntoTheGround) {
    const Vec2f points[] = {{1, 2}, {-3, 4}};
    EXPECT_EQ(mesh::liftPoints(points), (std::vector<Vec3f>{{1, 0, 2}, {-3, 0, 4}}));
    const Triangle2 triangles[] = {{{1, 2}, {3, 4}, {5, 6}}};
    EXPECT_EQ(mesh::liftTriangles(triangles), (std::vector<Triangle3>{{{1, 0, 2}, {3, 0, 4}, {5, 0, 6}}}));
}

bool onGround(Vec3f p) {
    return p.y == 0;
}

TEST(MeshExtrude, OneTriangleGetsTwoFacesAndThreeWalls) {
    const Triangle2 shape[] = {{{0, 0}, {1, 0}, {0, 1}}};
    const float attributes[] = {0.1f, 0.2f, 0.3f};
    const std::vector<ExtrudedTriangle> prism = mesh::extrude(shape, attributes, 2.0f);
    ASSERT_EQ(prism.size(), 8u);
    const Vec3f kHeight{0, 2, 0};

    const Vec3f bottom[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(prism[0].corners[k], bottom[k]);  // not reversed
        EXPECT_EQ(prism[1].corners[k], bottom[k] + kHeight);
        EXPECT_EQ(prism[0].attributes[k], attributes[k]);
        EXPECT_EQ(prism[1].attributes[k], attributes[k]);
    }

    // Walls come in pairs: (a0, b0, aH) with (e0, e1, e0), then (aH, b0, bH) with (e0, e1, e1).
    for (std::size_t i = 2; i < prism.size(); i += 2) {
        const ExtrudedTriangle& lower = prism[i];
        const ExtrudedTriangle& upper = prism[i + 1];
        EXPECT_TRUE(onGround(lower.corners[0]) && onGround(lower.corners[1]));
        EXPECT_EQ(lower.corners[2], lower.corners[0] + kHeight);
        EXPECT_EQ(upper.corners[0], lower.corners[2]);
        EXPECT_EQ(upper.corners[1], lower.corners[1]);
        EXPECT_EQ(upper.corners[2], lower.corners[1] + kHeight);
        EXPECT_EQ(lower.attributes[2], lower.attributes[0]);
        EXPECT_EQ(upper.attributes[0], lower.attributes[0]);
        EXPECT_EQ(upper.attributes[1], lower.attributes[1]);
        EXPECT_EQ(upper.attributes[2], lower.attributes[1]);
    }
}

TEST(MeshExtrude, SharedEdgeGetsNoWall) {
    // A unit square split along its diagonal (0, 0)-(1, 1), the second triangle naming it reversed.
    const Triangle2 shape[] = {{{0, 0}, {1, 0}, {1, 1}}, {{1, 1}, {0, 1}, {0, 0}}};
    const float attributes[] = {0, 1, 2, 2, 3, 0};
    const std::vector<ExtrudedTriangle> prism = mesh::extrude(shape, attributes, 1.0f);
    ASSERT_EQ(prism.size(), 4u + 8u);
    const auto isDiagonalEnd = [](Vec3f p) { return (p.x == 0 && p.z == 0) || (p.x == 1 && p.z == 1); };
    for (std::size_t i = 4; i < prism.size(); i += 2) {
        const ExtrudedTriangle& wall = prism[i];
        EXPECT_FALSE(isDiagonalEnd(wall.corners[0]) && isDiagonalEnd(wall.corners[1])) << "wall " << i;
    }

    // Triangles without a full attribute set are left out instead of being read past the end.
    const float short_[] = {0, 1, 2, 2};
    EXPECT_EQ(mesh::extrude(shape, short_, 1.0f).size(), 8u);
    EXPECT_TRUE(mesh::extrude({}, {}, 1.0f).empty());
}

TEST(MeshEdgeCounter, CountsUndirectedEdgesAndKeepsTheFirstAttributes) {
    EdgeCounter edges;
    edges.add({0, 0}, {1, 0}, 5, 6);
    edges.add({1, 0}, {0, 0}, 7, 8);
    edges.add({1, 0}, {1, 1}, 1, 2);
    EXPECT_EQ(edges.count({0, 0}, {1, 0}), 2u);
    EXPECT_EQ(edges.count({1, 0}, {0, 0}), 2u);
    EXPECT_EQ(edges.count({1, 1}, {1, 0}), 1u);
    EXPECT_EQ(edges.count({0, 0}, {1, 1}), 0u);
    ASSERT_EQ(edges.size(), 2u);
    const EdgeCounter::Entry& first = edges.entries()[0];
    EXPECT_EQ(first.edge.a, (Vec2f{0, 0}));
    EXPECT_EQ(first.attributeA, 5);
    EXPECT_EQ(first.attributeB, 6);

    // Negative zero equals zero, so it must hash alike.
    edges.add({-0.0f, 0}, {1, -0.0f}, 0, 0);
    EXPECT_EQ(edges.count({0, 0}, {1, 0}), 3u);

    const EdgeCounter::EdgeHash hash;
    EXPECT_EQ(hash({{1.5f, 2}, {3, -4}}), hash({{3, -4}, {1.5f, 2}}));

    edges.clear();
    EXPECT_EQ(edges.size(), 0u);
    EXPECT_EQ(edges.count({0, 0}, {1, 0}), 0u);
}

}  // namespace
