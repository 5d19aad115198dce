#include "visual/path_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/math/vec.h"
#include "visual/path_smoothing.h"
#include "visual/stroke_geometry.h"
#include "visual/stroke_style.h"

namespace visual {

namespace {

// Bounding box first (minimum inclusive, maximum exclusive), then the three edges in either
// winding, so that a point on the shared right or bottom edge of two triangles counts once.
bool pointInStrokeTriangle(Vec2f p, const StrokeTriangle& t) {
    const float minX = std::min({t[0].x, t[1].x, t[2].x});
    const float maxX = std::max({t[0].x, t[1].x, t[2].x});
    const float minY = std::min({t[0].y, t[1].y, t[2].y});
    const float maxY = std::max({t[0].y, t[1].y, t[2].y});
    if (p.x < minX || p.x >= maxX || p.y < minY || p.y >= maxY) return false;
    const auto side = [&](Vec2f a, Vec2f b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const float d0 = side(t[0], t[1]);
    const float d1 = side(t[1], t[2]);
    const float d2 = side(t[2], t[0]);
    const bool negative = d0 < 0 || d1 < 0 || d2 < 0;
    const bool positive = d0 > 0 || d1 > 0 || d2 > 0;
    return !(negative && positive);
}

}  // namespace

PathMesh::PathMesh(StrokeStyle& style) : style(&style) {}

PathMesh::~PathMesh() = default;

float PathMesh::distanceTo(Vec2f point) {
    if (hitCount != style->changeCount()) {
        hitCount = style->changeCount();
        hitGeometry.reset();
    }
    if (!hitGeometry) {
        hitGeometry = std::make_unique<StrokeGeometry>();
        const StrokeBodyRequest request{*style, 1.0f, 1.0f, *hitGeometry};
        if (style->stroke().curved)
            buildCurvedBody(smoothPath(*style), request);
        else
            buildStraightBody(request);
    }
    float nearest = std::numeric_limits<float>::max();
    for (const StrokeTriangle& triangle : hitGeometry->triangles) {
        if (pointInStrokeTriangle(point, triangle)) return 0.0f;
        for (const Vec2f& corner : triangle) nearest = std::min(nearest, vec::distance2(point, corner));
    }
    return nearest;
}

}  // namespace visual
