#pragma once
// Linear blends for animations, colour fades and drawing. Every blend is (1 - t) * a + t * b in
// single precision, so t = 0 gives a and t = 1 gives b exactly; t is not clamped (values outside
// 0..1 extrapolate).

#include "util/math/generic_vec.h"

inline float interpolate(float t, float a, float b) { return (1.0f - t) * a + t * b; }

// Where x lies between a and b (0 at a, 1 at b); not clamped. a == b gives inf or NaN.
inline float inverseLerp(float x, float a, float b) { return (x - a) / (b - a); }

inline GenericVec::Vec2<float> lerpVec2(float t, const GenericVec::Vec2<float>& a, const GenericVec::Vec2<float>& b) {
    return {interpolate(t, a.x, b.x), interpolate(t, a.y, b.y)};
}

inline GenericVec::Vec3<float> lerpVec3(float t, const GenericVec::Vec3<float>& a, const GenericVec::Vec3<float>& b) {
    return {interpolate(t, a.x, b.x), interpolate(t, a.y, b.y), interpolate(t, a.z, b.z)};
}

inline GenericVec::Vec4<float> lerpVec4(float t, const GenericVec::Vec4<float>& a, const GenericVec::Vec4<float>& b) {
    return {interpolate(t, a.x, b.x), interpolate(t, a.y, b.y), interpolate(t, a.z, b.z), interpolate(t, a.w, b.w)};
}
