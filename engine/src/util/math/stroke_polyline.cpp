#include "util/math/stroke_polyline.h"

#include <cmath>
#include <numbers>

#include "util/math/vec.h"

namespace vec {

namespace {

float cross2(Vec2f a, Vec2f b) {
    return a.x * b.y - a.y * b.x;
}

// Left-hand normal of the direction, scaled to the half width.
Vec2f leftOffset(Vec2f direction, float halfWidth) {
    const Vec2f unit = normalize2(direction);
    return halfWidth * Vec2f{-unit.y, unit.x};
}

}  // namespace

std::vector<Vec2f> strokePolyline(std::span<const Vec2f> points, float width) {
    std::vector<Vec2f> result;
    if (points.size() < 2) return result;
    const float halfWidth = width / 2.0f;
    result.reserve(12 * points.size());

    bool haveSegment = false;
    Vec2f previousDirection;
    Vec2f previousOffset;
    Vec2f start = points[0];
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2f end = points[i];
        const Vec2f direction = end - start;
        if (direction == Vec2f{}) continue;  // a repeated point has no direction
        const Vec2f o = leftOffset(direction, halfWidth);

        if (haveSegment) {
            // Fill the gap the two butt ends leave on the outer side of the bend.
            const float turn = cross2(previousDirection, direction);
            if (turn > 0) {
                result.insert(result.end(), {start, start - previousOffset, start - o});
            } else if (turn < 0) {
                result.insert(result.end(), {start, start + previousOffset, start + o});
            }
        }
        result.insert(result.end(), {start + o, end + o, end - o, start + o, end - o, start - o});

        haveSegment = true;
        previousDirection = direction;
        previousOffset = o;
        start = end;
    }
    return result;
}

std::vector<Vec2f> strokeClosedPolyline(std::span<const Vec2f> points, float width, int roundSegments) {
    std::vector<Vec2f> result;
    if (!(width > 0.0f) || roundSegments < 3) return result;
    std::vector<Vec2f> corners;
    corners.reserve(points.size());
    for (const Vec2f& p : points) {
        if (corners.empty() || !(p == corners.back())) corners.push_back(p);
    }
    while (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
    if (corners.size() < 2) return result;

    const float halfWidth = width / 2.0f;
    const std::size_t n = corners.size();
    result.reserve(n * (6 + 3 * static_cast<std::size_t>(roundSegments)));
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2f start = corners[i];
        const Vec2f end = corners[(i + 1) % n];
        const Vec2f o = leftOffset(end - start, halfWidth);
        result.insert(result.end(), {start + o, end + o, end - o, start + o, end - o, start - o});
    }
    // A disc at each corner covers the join whichever way the outline turns.
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(roundSegments);
    for (const Vec2f& c : corners) {
        for (int k = 0; k < roundSegments; ++k) {
            const float a0 = step * static_cast<float>(k);
            const float a1 = step * static_cast<float>(k + 1);
            result.insert(result.end(), {c, c + halfWidth * Vec2f{std::cos(a0), std::sin(a0)},
                                         c + halfWidth * Vec2f{std::cos(a1), std::sin(a1)}});
        }
    }
    return result;
}

}  // namespace vec
