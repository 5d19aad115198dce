#pragma once
// CPU copies of the two uniform blocks every drawing program may read, in their std140 layout,
// and the colour key that the keying program's setters take.

#include <cstddef>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/types.h"

namespace dynamic_drawing {

// "ubo_block_dyn_fs": written by the 3D view, the shadow pass and the layout renderer, uploaded
// whole once per frame.
struct DynFsBlock {
    float viewportWidth = 0;
    float viewportHeight = 0;
    float shadowIntensity = 0;
    i32 skyEnabled = 0;
    i32 dynamicScene = 0;
};
static_assert(sizeof(DynFsBlock) == 20);
inline constexpr u32 DynFsBlockBytes = sizeof(DynFsBlock);

// "ubo_block_dyn_vs": the sun's light, written by the shadow pass.
struct DynVsBlock {
    Mat4 lightViewProjection = Mat4::identity();
    Vec3f sunDirection{};
};
static_assert(offsetof(DynVsBlock, sunDirection) == 64);
// The block's bytes; the struct itself is padded to the matrix's 16-byte alignment.
inline constexpr u32 DynVsBlockBytes = offsetof(DynVsBlock, sunDirection) + sizeof(Vec3f);
static_assert(DynVsBlockBytes == 76);

// One key colour of the colour keying settings.
struct ColorKey {
    Vec3f rgb{};
    float threshold = 0;
};

}  // namespace dynamic_drawing
