#pragma once
// visual::StrokeRenderer: draws a path mesh with the caller's program, matrix and colours, as a
// flat 2D stroke or on the ground plane in 3D (a flat band or a solid slab, arced by the stroke's
// height), with an optional border drawn first a little wider. Geometry is rebuilt only when the
// style's change count, the mode's first build or the border width ask for it.

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/types.h"

class ShaderProgram;

namespace visual {

class PathMesh;

inline constexpr u32 StrokeMode2D = 0;
inline constexpr u32 StrokeMode3D = 1;

struct StrokeDrawParams {
    // Null: draw with whatever program the caller made current (and set nothing).
    const ShaderProgram* program = nullptr;
    // Null: no colour is set.
    const i32* colorUniform = nullptr;
    const Mat4* matrix = nullptr;
    // StrokeMode3D draws on the ground plane; any other value in 2D.
    u32 mode = StrokeMode2D;
    // The drawn part of the vertex list, as fractions (0 and 1 draw all).
    float start = 0.0f;
    float end = 1.0f;
    Vec4f color{1, 1, 1, 1};
    // In 3D: the slab instead of the flat band.
    bool solid3D = true;
    // The border's widening relative to the stroke width; drawn when 1 + borderWidth > 1.0001.
    float borderWidth = 0.0f;
    Vec4f borderColor{0, 0, 0, 1};
};

struct StrokeRenderer {
    static void draw(PathMesh& mesh, const StrokeDrawParams& params);
};

}  // namespace visual
