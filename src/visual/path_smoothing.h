#pragma once
// The polyline a stroke's pattern is laid along. A curved stroke becomes a clamped B-spline
// through its points, evaluated densely and resampled at a fixed arc-length spacing that depends
// on the trail style (the samples are the pattern's rhythm); a straight stroke keeps its points and
// only its length is measured.
//
// Degenerate or bad input (too few points, zero length, NaN or infinite points, a width that is not
// above 0) gives an empty result, which draws nothing.

#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"
#include "visual/stroke_style.h"

namespace visual {

struct SmoothedPath {
    float spacing = 0;          // arc length between samples; 0 for a straight stroke
    std::vector<Vec2f> points;  // the resampled curve; empty for a straight stroke
    float length = 0;           // length of the polyline the body is built on
};

struct SplineSampling {
    const Vec2f* points = nullptr;  // control points
    u32 pointCount = 0;
    u32 sampleCount = 0;  // evaluations, at most MaxSplineSamples
    u8 degree = 0;
    float spacing = 0;      // wanted arc length between kept samples
    float startOffset = 0;  // arc length counted as covered before the first sample
    bool keepLast = false;  // keep the last evaluation whatever its distance
};

inline constexpr u32 MaxSplineSamples = 5000;

// Arc-length spacing of the samples per unit of stroke width.
float spacingFactor(TrailStyle style);

// The resampled spline of a curved stroke.
SmoothedPath smoothPath(const StrokeStyle& style);
// Only the length of a straight stroke's own points.
SmoothedPath measurePath(const StrokeStyle& style);
// Evaluations of the clamped B-spline at i / sampleCount, kept once the arc length since the last
// kept one reaches the spacing (the first always, the last when asked).
std::vector<Vec2f> resampleSpline(const SplineSampling& request);
// The point at parameter u (clamped to [0, 1]) of the clamped B-spline through the points: cubic
// for four points or more, a parabola for three, (0, 0) for fewer.
Vec2f evaluateSpline(const Vec2f* points, u32 count, float u);

}  // namespace visual
