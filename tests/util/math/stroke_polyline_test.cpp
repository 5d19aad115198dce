#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/math/stroke_polyline.h"
#include "util/math/vec.h"

namespace {

// Closed triangle test, independent of the winding.
bool insideTriangle(Vec2f p, Vec2f a, Vec2f b, Vec2f c) {
    const auto side = [](Vec2f u, Vec2f v, Vec2f q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool covered(const std::vector<Vec2f>& triangles, Vec2f p) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (insideTriangle(p, triangles[i], triangles[i + 1], triangles[i + 2])) return true;
    }
    return false;
}

float distanceToSegment(Vec2f p, Vec2f a, Vec2f b) {
    const Vec2f ab = b - a;
    const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return vec::distance2(p, a + t * ab);
}

// Inside the band of a segment: within the half width and between its two ends.
bool inBand(Vec2f p, Vec2f a, Vec2f b, float halfWidth) {
    const Vec2f ab = b - a;
    const float t = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y);
    return t > 0.001f && t < 0.999f && distanceToSegment(p, a, b) < halfWidth * 0.99f;
}

TEST(VecStrokePolyline, StraightSegmentIsARectangleOfTheWidth) {
    const Vec2f points[] = {{0, 0}, {10, 0}};
    const std::vector<Vec2f> stroke = vec::strokePolyline(points, 2.0f);
    ASSERT_EQ(stroke.size(), 6u);
    float area = 0;
    for (std::size_t i = 0; i < stroke.size(); i += 3) {
        const Vec2f u = stroke[i + 1] - stroke[i], v = stroke[i + 2] - stroke[i];
        area += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    EXPECT_NEAR(area, 20.0f, 1e-4f);
    for (const Vec2f& p : stroke) {
        EXPECT_NEAR(std::abs(p.y), 1.0f, 1e-6f);
        EXPECT_TRUE(p.x == 0 || p.x == 10);
    }
}

TEST(VecStrokePolyline, CoversTheBandsOfABentLineAndNothingFarFromIt) {
    const std::vector<std::vector<Vec2f>> lines = {
        {{0, 0}, {10, 0}, {10, 10}},              // left turn
        {{0, 0}, {10, 0}, {10, -10}},             // right turn
        {{0, 0}, {10, 0}, {2, 3}, {8, 9}},        // sharp turns
        {{-5, 2}, {0, 0}, {5, 2}, {10, 0}},       // zigzag
    };
    const float width = 3.0f;
    for (const auto& line : lines) {
        const std::vector<Vec2f> stroke = vec::strokePolyline(line, width);
        ASSERT_EQ(stroke.size() % 3, 0u);
        for (float x = -8; x <= 14; x += 0.25f) {
            for (float y = -14; y <= 14; y += 0.25f) {
                const Vec2f p{x, y};
                float nearest = 1e9f;
                bool mustCover = false;
                for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                    nearest = std::min(nearest, distanceToSegment(p, line[i], line[i + 1]));
                    mustCover |= inBand(p, line[i], line[i + 1], width / 2);
                }
                if (mustCover) {
                    EXPECT_TRUE(covered(stroke, p)) << x << "," << y;
                }
                if (nearest > width / 2 + 0.01f) {
                    EXPECT_FALSE(covered(stroke, p)) << x << "," << y;
                }
            }
        }
    }
}

TEST(VecStrokePolyline, BendGetsOneBevelAndRepeatedPointsAreSkipped) {
    const Vec2f bent[] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(vec::strokePolyline(bent, 2.0f).size(), 6u + 3u + 6u);

    const Vec2f straight[] = {{0, 0}, {5, 0}, {10, 0}};
    EXPECT_EQ(vec::strokePolyline(straight, 2.0f).size(), 12u);  // no bend, no bevel

    const Vec2f repeated[] = {{0, 0}, {0, 0}, {10, 0}, {10, 0}};
    const Vec2f plain[] = {{0, 0}, {10, 0}};
    EXPECT_EQ(vec::strokePolyline(repeated, 2.0f), vec::strokePolyline(plain, 2.0f));

    const Vec2f single[] = {{3, 3}};
    const Vec2f same[] = {{3, 3}, {3, 3}};
    EXPECT_TRUE(vec::strokePolyline(single, 2.0f).empty());
    EXPECT_TRUE(vec::strokePolyline(same, 2.0f).empty());
    for (const Vec2f& p : vec::strokePolyline(repeated, 2.0f)) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// A closed square outline: every edge's band (the last edge back to the first point included),
// round corners reaching exactly the half width around each corner, nothing beyond it.
TEST(VecStrokeClosedPolyline, CoversEveryEdgeWithRoundCorners) {
    const Vec2f square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}};
    const std::vector<Vec2f> stroke = vec::strokeClosedPolyline(square, 2.0f, 16);
    ASSERT_EQ(stroke.size() % 3, 0u);
    EXPECT_EQ(stroke.size(), 4u * 6u + 4u * 16u * 3u) << "the repeated point is skipped";
    for (const Vec2f p : {Vec2f{5, 0.9f}, Vec2f{10.9f, 5}, Vec2f{5, 9.1f}, Vec2f{-0.9f, 5}}) {
        EXPECT_TRUE(covered(stroke, p)) << p.x << "," << p.y;
    }
    // Round at the outer corner: the diagonal point at 0.9 of the half width is covered, the
    // square's corner of the offset lines is not.
    EXPECT_TRUE(covered(stroke, Vec2f{10.6f, -0.6f}));
    EXPECT_FALSE(covered(stroke, Vec2f{10.95f, -0.95f}));
    EXPECT_FALSE(covered(stroke, Vec2f{5, 5})) << "the inside stays open";
    for (const Vec2f& p : stroke) EXPECT_LE(std::min({distanceToSegment(p, {0, 0}, {10, 0}),
                                                       distanceToSegment(p, {10, 0}, {10, 10}),
                                                       distanceToSegment(p, {10, 10}, {0, 10}),
                                                       distanceToSegment(p, {0, 10}, {0, 0})}),
                                             1.0f + 1e-4f);

    EXPECT_TRUE(vec::strokeClosedPolyline(square, 0.0f).empty());
    const Vec2f single[] = {{1, 1}, {1, 1}};
    EXPECT_TRUE(vec::strokeClosedPolyline(single, 2.0f).empty());
}

}  // namespace
