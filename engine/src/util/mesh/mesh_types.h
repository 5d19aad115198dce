#pragma once
// Triangle records of the CPU-built meshes. They are uploaded to vertex buffers as they are, so
// their layout is fixed: packed floats, no padding.

#include "util/math/generic_vec.h"

struct Triangle2 {
    Vec2f a;
    Vec2f b;
    Vec2f c;

    friend constexpr bool operator==(const Triangle2&, const Triangle2&) = default;
};

struct Triangle3 {
    Vec3f a;
    Vec3f b;
    Vec3f c;

    friend constexpr bool operator==(const Triangle3&, const Triangle3&) = default;
};

// A triangle of an extruded prism with one attribute value per corner (texture coordinate along the
// outline, for example).
struct ExtrudedTriangle {
    Vec3f corners[3];
    float attributes[3];
};

static_assert(sizeof(Triangle2) == 24 && sizeof(Triangle3) == 36);
static_assert(sizeof(ExtrudedTriangle) == 48, "ExtrudedTriangle records are packed back to back in vertex buffers");
