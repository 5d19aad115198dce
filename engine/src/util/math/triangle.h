#pragma once
// Hit tests of triangles and segments against points and rectangles. Triangles may have either
// winding; rectangles are a position and a size as in rect.h.

#include "util/math/generic_vec.h"

namespace triangle {

struct Bounds {
    Vec2f min;
    Vec2f max;
};

Bounds bounds(Vec2f a, Vec2f b, Vec2f c);

// Points on an edge are inside, except on the right and bottom extremes of the bounding box (which
// is half-open like rect::contains), so triangles sharing an edge do not both claim a pixel corner.
bool contains(Vec2f p, Vec2f a, Vec2f b, Vec2f c);

// True when an edge of the rectangle properly crosses an edge of the triangle, or when one of the
// two lies inside the other. Mere touching does not count. The rectangle's size may be negative.
bool intersectsRect(Vec2f rectPosition, Vec2f rectSize, Vec2f a, Vec2f b, Vec2f c);

// Unit normal of the plane through a, b and c, oriented by the right-hand rule.
Vec3f normal(Vec3f a, Vec3f b, Vec3f c);

}  // namespace triangle

namespace segment {

// True when an end point lies in the rectangle (half-open, as rect::contains) or the segment
// properly crosses one of the rectangle's edges.
bool intersectsRect(Vec2f p0, Vec2f p1, Vec2f rectPosition, Vec2f rectSize);

}  // namespace segment
