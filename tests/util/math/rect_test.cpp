#include <gtest/gtest.h>

#include "util/math/rect.h"

namespace {

TEST(RectContains, NearBordersAreInsideFarBordersOutside) {
    const Vec2f position{10, 20};
    const Vec2f size{30, 40};
    struct Case {
        Vec2f point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},    // the position itself
        {{39.99f, 59.99f}, true},
        {{40, 60}, false},   // position + size
        {{40, 30}, false},   // on the right border
        {{20, 60}, false},   // on the bottom border
        {{10, 59}, true},    // on the left border
        {{9.99f, 30}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect::contains(c.point, position, size), c.inside) << c.point.x << "," << c.point.y;
    }
    EXPECT_FALSE(rect::contains({0, 0}, {0, 0}, {0, 0}));
}

TEST(RectIntersects, TouchingRectanglesDoNotIntersect) {
    struct Case {
        const char* name;
        Vec2f positionB, sizeB;
        bool intersects;
    };
    const Vec2f positionA{0, 0};
    const Vec2f sizeA{10, 10};
    const Case cases[] = {
        {"shares the right border", {10, 0}, {5, 10}, false},
        {"shares the bottom border", {0, 10}, {10, 5}, false},
        {"touches a corner", {10, 10}, {5, 5}, false},
        {"overlaps a strip", {9.5f, 2}, {5, 5}, true},
        {"lies inside", {2, 2}, {1, 1}, true},
        {"holds A", {-5, -5}, {20, 20}, true},
        {"lies apart", {20, 20}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect::intersects(positionA, sizeA, c.positionB, c.sizeB), c.intersects) << c.name;
        EXPECT_EQ(rect::intersects(c.positionB, c.sizeB, positionA, sizeA), c.intersects) << c.name << " (swapped)";
    }
}

TEST(RectMapping, NormalizedPointAndPointAtAreInverse) {
    const Vec2f position{10, 20};
    const Vec2f size{40, -8};  // a negative size flips the axis
    EXPECT_EQ(rect::normalizedPoint(position, size, {30, 16}), (Vec2f{0.5f, 0.5f}));
    EXPECT_EQ(rect::normalizedPoint(position, size, position), (Vec2f{0, 0}));
    EXPECT_EQ(rect::pointAt(position, size, {1, 1}), (Vec2f{50, 12}));
    EXPECT_EQ(rect::pointAt(position, size, {0.25f, 2}), (Vec2f{20, 4}));
}

}  // namespace
