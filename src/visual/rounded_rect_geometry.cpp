#include "visual/rounded_rect_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace visual {

namespace {

constexpr int SegmentsPerCorner = 10;

float limitedRadius(Vec2f size, float radius) {
    return std::clamp(radius, 0.0f, std::min(std::abs(size.x), std::abs(size.y)) * 0.5f);
}

// The edge of the box grown by `offset` (negative shrinks): the corner centres stay, the corner
// radius grows with the offset and stops at 0.
std::vector<Vec2f> perimeter(Vec2f size, float radius, float offset) {
    const Vec2f inner{size.x * 0.5f - radius, size.y * 0.5f - radius};
    const float r = std::max(0.0f, radius + offset);
    const Vec2f corners[4] = {{inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    std::vector<Vec2f> points;
    points.reserve(4 * (SegmentsPerCorner + 1));
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= SegmentsPerCorner; ++step) {
            const float angle = (static_cast<float>(corner) + static_cast<float>(step) / SegmentsPerCorner) *
                                std::numbers::pi_v<float> * 0.5f;
            points.push_back({corners[corner].x + r * std::cos(angle), corners[corner].y + r * std::sin(angle)});
        }
    }
    return points;
}

}  // namespace

std::vector<Vec2f> roundedRectFill(Vec2f size, float radius) {
    const std::vector<Vec2f> edge = perimeter(size, limitedRadius(size, radius), 0.0f);
    std::vector<Vec2f> triangles;
    triangles.reserve(edge.size() * 3);
    for (std::size_t i = 0; i < edge.size(); ++i) {
        triangles.push_back({0.0f, 0.0f});
        triangles.push_back(edge[i]);
        triangles.push_back(edge[(i + 1) % edge.size()]);
    }
    return triangles;
}

std::vector<Vec2f> roundedRectOutline(Vec2f size, float radius, float lineWidth) {
    if (!(lineWidth > 0.0f)) return {};
    const float r = limitedRadius(size, radius);
    const std::vector<Vec2f> outer = perimeter(size, r, lineWidth * 0.5f);
    const std::vector<Vec2f> inner = perimeter(size, r, -lineWidth * 0.5f);
    std::vector<Vec2f> triangles;
    triangles.reserve(outer.size() * 6);
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t next = (i + 1) % outer.size();
        triangles.insert(triangles.end(), {outer[i], outer[next], inner[i], inner[i], outer[next], inner[next]});
    }
    return triangles;
}

}  // namespace visual
