// The whole stroke: smoothing, body and head.

#include "visual/stroke_geometry.h"

#include <algorithm>
#include <cmath>

#include "visual/stroke_geometry_detail.h"

namespace visual {

using namespace stroke_geometry_detail;

namespace {

// The head's length is this many stroke widths times the arrowhead's width factor.
constexpr float HeadLengthFactor = 9;
// The head's base spans this fraction of its length to each side.
constexpr float HeadBaseFactor = 0.75f;

void appendHead(const StrokeStyle& style, float scale, float headLength, float headStart, StrokeGeometry& out) {
    const ArrowheadParams& head = style.arrowhead();
    const float w = style.stroke().width;
    const Vec2f direction = directionOf(out.endAngle);
    const Vec2f normal = normalOf(out.endAngle);
    Vec2f tip = out.endPoint;
    // The border's head starts a little further back, so that its outline surrounds the fill's.
    const float back = HeadLengthFactor * w * head.width * (scale - 1) / 5;
    if (std::abs(back) > 0.0001f) tip = tip - back * direction;
    const float halfBase = HeadBaseFactor * headLength;
    const float f = headStart;
    switch (head.type) {
        case ArrowheadType::arrow:
            out.triangles.push_back({tip - halfBase * normal, tip + halfBase * normal, tip + headLength * direction});
            out.parameters.push_back({f, f, 1});
            break;
        case ArrowheadType::tHead: {
            const Vec2f a = tip - halfBase * normal;
            const Vec2f b = tip + halfBase * normal;
            const Vec2f a2 = a + 0.5f * halfBase * direction;
            const Vec2f b2 = b + 0.5f * halfBase * direction;
            out.triangles.push_back({a, a2, b});
            out.parameters.push_back({f, 1, f});
            out.triangles.push_back({a2, b2, b});
            out.parameters.push_back({1, 1, f});
            break;
        }
    }
}

}  // namespace

StrokeGeometry buildStrokeGeometry(const StrokeStyle& style, float scale) {
    StrokeGeometry geometry;
    const std::span<const Vec2f> points = style.points();
    const StrokeParams& stroke = style.stroke();
    const ArrowheadParams& head = style.arrowhead();
    if (points.size() < 2 || !std::all_of(points.begin(), points.end(), finitePoint)) return geometry;
    if (!(stroke.width > 0) || !std::isfinite(stroke.width) || !(scale > 0) || !std::isfinite(scale)) return geometry;

    const SmoothedPath path = stroke.curved ? smoothPath(style) : measurePath(style);
    // A curved stroke with nothing to smooth has no body, and so no place for a head.
    if (stroke.curved && path.points.empty()) return geometry;

    const float w = stroke.width;
    float headLength = head.visible ? (1 + 0.5f * (scale - 1)) * (HeadLengthFactor * w * head.width) : 0.0f;
    if (!std::isfinite(headLength)) headLength = 0;
    const float total = path.length + headLength;
    const float headStart = total > 0 ? 1 - headLength / total : 1.0f;

    const StrokeBodyRequest request{style, headStart, scale, geometry};
    if (stroke.curved)
        buildCurvedBody(path, request);
    else
        buildStraightBody(request);
    // A head that is not visible has length 0 and collapses to nothing visible.
    appendHead(style, scale, headLength, headStart, geometry);
    return geometry;
}

}  // namespace visual
