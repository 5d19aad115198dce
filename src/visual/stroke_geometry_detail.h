#pragma once
// What the stroke builders share: directions kept as angles, discs and quads.

#include <cmath>
#include <numbers>

#include "util/math/vec.h"
#include "visual/stroke_geometry.h"

namespace visual::stroke_geometry_detail {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr int DiscSegments = 16;

// The stored angle G of the direction from a to b.
inline float segmentAngle(Vec2f a, Vec2f b) { return Pi / 2 - vec::angle2(a, b); }
// d of a stored angle.
inline Vec2f directionOf(float angle) { return vec::sinCos(angle + Pi); }
// n of a stored angle: d turned by +90°.
inline Vec2f normalOf(float angle) { return vec::sinCos(angle + Pi / 2); }

inline bool finitePoint(Vec2f p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Sixteen fan triangles (centre, c + r·T[j − 1], c + r·T[j mod 16]), T[j] = (sin, cos)(j · 22.5°).
void appendDisc(Vec2f centre, float radius, float parameter, StrokeGeometry& out);
// Two triangles covering the band from a to b with half-width r; t and u are the parameters of a
// and b.
void appendQuad(Vec2f a, Vec2f b, Vec2f normal, float r, float t, float u, StrokeTriangles& out);

}  // namespace visual::stroke_geometry_detail
