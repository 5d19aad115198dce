#include "util/math/triangle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "util/math/rect.h"
#include "util/math/vec.h"

namespace {

// Which side of the line through a and b the point p lies on (sign of the 2-D cross product).
float side(Vec2f a, Vec2f b, Vec2f p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Proper crossing: the end points of each segment lie strictly on opposite sides of the other.
// Touching and collinear overlap do not count.
bool segmentsCross(Vec2f p0, Vec2f p1, Vec2f q0, Vec2f q1) {
    return side(p0, p1, q0) * side(p0, p1, q1) < 0.0f && side(q0, q1, p0) * side(q0, q1, p1) < 0.0f;
}

using Segment = std::array<Vec2f, 2>;

// Left, bottom, right and top edge of the rectangle as passed in (not normalised).
std::array<Segment, 4> rectEdges(Vec2f position, Vec2f size) {
    const Vec2f farCorner = position + size;
    return {{
        {position, Vec2f{position.x, farCorner.y}},
        {position, Vec2f{farCorner.x, position.y}},
        {Vec2f{farCorner.x, position.y}, farCorner},
        {Vec2f{position.x, farCorner.y}, farCorner},
    }};
}

bool crossesRectEdge(Vec2f p0, Vec2f p1, const std::array<Segment, 4>& edges) {
    return std::ranges::any_of(edges, [&](const Segment& e) { return segmentsCross(p0, p1, e[0], e[1]); });
}

}  // namespace

namespace triangle {

Bounds bounds(Vec2f a, Vec2f b, Vec2f c) {
    return {{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})},
            {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})}};
}

bool contains(Vec2f p, Vec2f a, Vec2f b, Vec2f c) {
    const Bounds box = bounds(a, b, c);
    if (p.x < box.min.x || p.x >= box.max.x || p.y < box.min.y || p.y >= box.max.y) return false;

    const float d1 = (p.x - b.x) * (c.y - b.y) - (c.x - b.x) * (p.y - b.y);
    const float d2 = (p.x - a.x) * (b.y - a.y) - (b.x - a.x) * (p.y - a.y);
    const float d3 = (p.x - c.x) * (a.y - c.y) - (p.y - c.y) * (a.x - c.x);
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNegative && hasPositive);
}

bool intersectsRect(Vec2f rectPosition, Vec2f rectSize, Vec2f a, Vec2f b, Vec2f c) {
    Vec2f position = rectPosition;
    Vec2f size = rectSize;
    if (size.x < 0) position.x += size.x, size.x = -size.x;
    if (size.y < 0) position.y += size.y, size.y = -size.y;

    const Bounds box = bounds(a, b, c);
    const Vec2f overlapStart{std::max(position.x, box.min.x), std::max(position.y, box.min.y)};
    const Vec2f overlapEnd{std::min(position.x + size.x, box.max.x), std::min(position.y + size.y, box.max.y)};
    if (overlapEnd.x < overlapStart.x || overlapEnd.y < overlapStart.y) return false;
    if (overlapStart == Vec2f{} && overlapEnd == Vec2f{}) return false;  // the boxes meet only in the origin

    const auto edges = rectEdges(rectPosition, rectSize);
    if (crossesRectEdge(a, b, edges) || crossesRectEdge(b, c, edges) || crossesRectEdge(c, a, edges)) return true;

    // No edges cross: either one shape holds the other or they are apart. Testing one corner of
    // each against the other shape decides it.
    return contains(rectPosition, a, b, c) || rect::contains(a, position, size);
}

Vec3f normal(Vec3f a, Vec3f b, Vec3f c) {
    return vec::normalize3(vec::cross3(b - a, c - a));
}

}  // namespace triangle

namespace segment {

bool intersectsRect(Vec2f p0, Vec2f p1, Vec2f rectPosition, Vec2f rectSize) {
    if (rect::contains(p0, rectPosition, rectSize) || rect::contains(p1, rectPosition, rectSize)) return true;
    return crossesRectEdge(p0, p1, rectEdges(rectPosition, rectSize));
}

}  // namespace segment
