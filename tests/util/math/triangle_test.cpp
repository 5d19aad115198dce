#include <gtest/gtest.h>

#include <cmath>

#include "util/math/triangle.h"

namespace {

// A right triangle with corners at (0, 0), (4, 0) and (0, 4); its bounding box is [0, 4) x [0, 4).
const Vec2f kA{0, 0};
const Vec2f kB{4, 0};
const Vec2f kC{0, 4};

TEST(TriangleBounds, AreTheMinimumAndMaximumCorners) {
    const triangle::Bounds box = triangle::bounds({3, -1}, {-2, 5}, {1, 2});
    EXPECT_EQ(box.min, (Vec2f{-2, -1}));
    EXPECT_EQ(box.max, (Vec2f{3, 5}));
}

TEST(TriangleContains, EdgesAreInsideExceptOnTheFarSidesOfTheBox) {
    struct Case {
        const char* name;
        Vec2f p;
        bool inside;
    };
    const Case cases[] = {
        {"interior", {1, 1}, true},
        {"corner with neither the largest x nor y", {0, 0}, true},
        {"corner with the largest x", {4, 0}, false},
        {"corner with the largest y", {0, 4}, false},
        {"midpoint of the edge on the x axis", {2, 0}, true},
        {"midpoint of the edge on the y axis", {0, 2}, true},
        {"midpoint of the hypotenuse", {2, 2}, true},
        {"just beyond the hypotenuse", {2.01f, 2.01f}, false},
        {"left of the box", {-0.01f, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(triangle::contains(c.p, kA, kB, kC), c.inside) << c.name;
        EXPECT_EQ(triangle::contains(c.p, kA, kC, kB), c.inside) << c.name << " (other winding)";
    }
}

TEST(TriangleContains, DegenerateTriangleHoldsNothing) {
    // A flat triangle has an empty half-open box in one axis.
    EXPECT_FALSE(triangle::contains({1, 0}, {0, 0}, {2, 0}, {4, 0}));
}

TEST(TriangleIntersectsRect, CrossingEdgesAndContainmentOverlap) {
    struct Case {
        const char* name;
        Vec2f position, size;
        bool overlaps;
    };
    const Case cases[] = {
        {"straddles the hypotenuse", {1.7f, 1.2f}, {1, 1}, true},
        {"inside the triangle", {0.5f, 0.5f}, {0.5f, 0.5f}, true},
        {"holds the whole triangle", {-1, -1}, {10, 10}, true},
        {"holds the whole triangle, negative size", {9, 9}, {-10, -10}, true},
        {"straddles, negative size", {2.7f, 2.2f}, {-1, -1}, true},
        {"beyond the hypotenuse inside the box", {3, 3}, {0.5f, 0.5f}, false},
        {"outside the box", {5, 5}, {1, 1}, false},
        {"touches the far corner only", {4, -1}, {1, 1}, false},
        {"zero size at the origin", {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(triangle::intersectsRect(c.position, c.size, kA, kB, kC), c.overlaps) << c.name;
    }
}

TEST(TriangleIntersectsRect, ZeroSizedRectangleAtTheOriginNeverOverlaps) {
    const Vec2f triangles[][3] = {
        {{0, 0}, {1, 0}, {0, 1}},
        {{-1, -1}, {1, -1}, {0, 1}},  // holds the origin
        {{0, 0}, {-3, 2}, {-1, -4}},
    };
    for (const auto& t : triangles) EXPECT_FALSE(triangle::intersectsRect({0, 0}, {0, 0}, t[0], t[1], t[2]));
}

TEST(TriangleSegment, EndInsideOrProperCrossingMeetsTheRectangle) {
    const Vec2f position{0, 0};
    const Vec2f size{10, 10};
    struct Case {
        const char* name;
        Vec2f p0, p1;
        bool meets;
    };
    const Case cases[] = {
        {"wholly inside", {2, 2}, {8, 8}, true},
        {"one end inside", {5, 5}, {20, 5}, true},
        {"crosses through", {-5, 5}, {15, 5}, true},
        {"cuts a corner", {8, -1}, {11, 2}, true},
        {"runs along the outside of the right border", {10, -5}, {10, 15}, false},
        {"ends on the far corner", {10, 10}, {20, 20}, false},
        {"apart", {11, 0}, {20, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segment::intersectsRect(c.p0, c.p1, position, size), c.meets) << c.name;
        EXPECT_EQ(segment::intersectsRect(c.p1, c.p0, position, size), c.meets) << c.name << " (reversed)";
    }
}

TEST(TriangleNormal, FollowsTheRightHandRule) {
    EXPECT_EQ(triangle::normal({0, 0, 0}, {2, 0, 0}, {0, 3, 0}), (Vec3f{0, 0, 1}));
    EXPECT_EQ(triangle::normal({0, 0, 0}, {0, 3, 0}, {2, 0, 0}), (Vec3f{0, 0, -1}));
    EXPECT_TRUE(std::isnan(triangle::normal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).x));
}

}  // namespace
