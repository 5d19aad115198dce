#pragma once
// Small plane and space geometry on float vectors. Angles are radians. Zero-length vectors and
// empty ranges give non-finite results; callers keep away from them.

#include <algorithm>
#include <cmath>

#include "util/math/generic_range.h"
#include "util/math/generic_vec.h"

namespace vec {

inline float length2(Vec2f v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

inline float distance2(Vec2f a, Vec2f b) {
    return length2(a - b);
}

inline float distance3(Vec3f a, Vec3f b) {
    const Vec3f d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

inline Vec2f normalize2(Vec2f v) {
    return v / length2(v);
}

inline Vec3f normalize3(Vec3f v) {
    return v / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Direction of the vector from b to a, in (-pi, pi].
inline float angle2(Vec2f a, Vec2f b) {
    return std::atan2(a.y - b.y, a.x - b.x);
}

// (sin angle, cos angle): sine first.
inline Vec2f sinCos(float angle) {
    return {std::sin(angle), std::cos(angle)};
}

// Counter-clockwise rotation about the origin.
inline Vec2f rotate2(Vec2f v, float angle) {
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

inline Vec3f cross3(Vec3f a, Vec3f b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Position of p in the ranges, per axis: 0 at min, 1 at max; not clamped.
inline Vec2f invLerp2(GenericRange<float> xRange, GenericRange<float> yRange, Vec2f p) {
    return {(p.x - xRange.min) / (xRange.max - xRange.min), (p.y - yRange.min) / (yRange.max - yRange.min)};
}

// The point at fractions t of the ranges; not clamped.
inline Vec2f lerp2(GenericRange<float> xRange, GenericRange<float> yRange, Vec2f t) {
    return {xRange.min + (xRange.max - xRange.min) * t.x, yRange.min + (yRange.max - yRange.min) * t.y};
}

inline float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace vec
