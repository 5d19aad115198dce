#include "visual/path_smoothing.h"

#include <algorithm>
#include <cmath>

#include "util/math/vec.h"
#include "visual/bspline.h"

namespace visual {

namespace {

constexpr float MinPathLength = 0.001f;
// Spline evaluations per control point and unit of inverse width.
constexpr float EvaluationsPerPoint = 50;

bool allFinite(const Vec2f* points, std::size_t count) {
    return std::all_of(points, points + count, [](Vec2f p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

float polylineLength(std::span<const Vec2f> points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += vec::distance2(points[i - 1], points[i]);
    return length;
}

}  // namespace

float spacingFactor(TrailStyle style) {
    switch (style) {
        case TrailStyle::dotted:
        case TrailStyle::dottedCircle:
        case TrailStyle::twoTrackDotted: return 4.5f;
        case TrailStyle::curly: return 1.5f;
        case TrailStyle::solid:
        case TrailStyle::twoTrack: break;
    }
    return 2;
}

SmoothedPath smoothPath(const StrokeStyle& style) {
    const std::span<const Vec2f> points = style.points();
    const StrokeParams& stroke = style.stroke();
    if (points.size() < 2 || !allFinite(points.data(), points.size())) return {};
    if (!(stroke.width > 0) || !std::isfinite(stroke.width)) return {};
    if (points.size() > 0xffffffffu) return {};
    const float length = polylineLength(points);
    if (!(length >= MinPathLength) || !std::isfinite(length)) return {};

    const auto n = static_cast<u32>(points.size());
    const float evaluations = static_cast<float>(n) * (1 / stroke.width) * EvaluationsPerPoint;
    const u32 sampleCount = evaluations >= static_cast<float>(MaxSplineSamples) ? MaxSplineSamples
                                                                                : static_cast<u32>(evaluations);
    const float spacing = spacingFactor(stroke.style) * stroke.width;

    SplineSampling request;
    request.points = points.data();
    request.pointCount = n;
    request.sampleCount = sampleCount;
    // Two points give a straight degree-1 curve, three a parabola, four or more a cubic.
    request.degree = static_cast<u8>(std::min<u32>(n - 1, 3));
    request.spacing = spacing;
    // The remainder keeps the offset's sign; a negative start is read as 0 below.
    request.startOffset = std::fmod(stroke.offset, spacing);
    request.keepLast = stroke.height == 0;

    std::vector<Vec2f> samples = resampleSpline(request);
    if (samples.size() < 2) return {};
    const float sampledLength = polylineLength(samples);
    return {spacing, std::move(samples), sampledLength};
}

SmoothedPath measurePath(const StrokeStyle& style) {
    const std::span<const Vec2f> points = style.points();
    SmoothedPath path;
    if (points.size() >= 2) path.length = polylineLength(points);
    return path;
}

std::vector<Vec2f> resampleSpline(const SplineSampling& request) {
    if (!request.points || request.degree >= request.pointCount || request.sampleCount == 0) return {};
    if (!allFinite(request.points, request.pointCount)) return {};
    const u32 sampleCount = std::min(request.sampleCount, MaxSplineSamples);
    const float startOffset = request.startOffset >= 0 ? request.startOffset : 0.0f;  // NaN too

    const ClampedBSpline spline({request.points, request.pointCount}, request.degree);
    std::vector<Vec2f> kept;
    Vec2f previous = spline.evaluate(0);
    kept.push_back(previous);
    float covered = startOffset;
    for (u32 i = 1; i < sampleCount; ++i) {
        // The parameter 1 itself is not evaluated: the last evaluation lies just short of the end.
        const Vec2f point = spline.evaluate(static_cast<float>(i) / static_cast<float>(sampleCount));
        if (request.keepLast && i == sampleCount - 1) {
            kept.push_back(point);
            break;
        }
        covered += vec::distance2(previous, point);
        previous = point;
        if (covered >= request.spacing) {
            kept.push_back(point);
            covered = 0;  // the overshoot is dropped: kept samples lie at least spacing apart
        }
    }
    return kept;
}

Vec2f evaluateSpline(const Vec2f* points, u32 count, float u) {
    // Three points cannot carry a cubic; they give the parabola through them, as smoothing does.
    if (!points || count < 3 || !allFinite(points, count)) return {};
    return ClampedBSpline({points, count}, count == 3 ? 2 : 3).evaluate(u);
}

}  // namespace visual
