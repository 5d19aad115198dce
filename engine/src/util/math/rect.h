#pragma once
// Axis-aligned rectangles given as a position (the corner with the smallest coordinates) and a size.
// The borders through the position belong to the rectangle, the far borders do not, so rectangles
// that tile a plane share no points.

#include "util/math/generic_vec.h"

namespace rect {

inline bool contains(Vec2f point, Vec2f position, Vec2f size) {
    return position.x <= point.x && point.x < position.x + size.x && position.y <= point.y &&
           point.y < position.y + size.y;
}

// Rectangles that only touch do not intersect.
inline bool intersects(Vec2f positionA, Vec2f sizeA, Vec2f positionB, Vec2f sizeB) {
    return positionB.x < positionA.x + sizeA.x && positionB.y < positionA.y + sizeA.y &&
           positionA.x < positionB.x + sizeB.x && positionA.y < positionB.y + sizeB.y;
}

// The point in rectangle units: 0 to 1 inside.
inline Vec2f normalizedPoint(Vec2f position, Vec2f size, Vec2f point) {
    return (point - position) / ((position + size) - position);
}

// Inverse of normalizedPoint.
inline Vec2f pointAt(Vec2f position, Vec2f size, Vec2f t) {
    return position + ((position + size) - position) * t;
}

}  // namespace rect
