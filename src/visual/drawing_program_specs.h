#pragma once
// The source files and shared samplers of the thirty drawing programs, by accessor index.

#include <array>

#include "util/types.h"

namespace dynamic_drawing {

enum SharedSampler : u8 { samplerSolid = 1, samplerShadow = 2, samplerMask = 4 };

struct ProgramSpec {
    const char* vertexFile;
    const char* fragmentFile;
    u8 samplers;
};

inline constexpr const char* Vert3d = "glsl/dynamic_drawing/3d.vert";
inline constexpr const char* Vert2d = "glsl/2d.vert";

inline constexpr std::array<ProgramSpec, 30> ProgramSpecs{{
    {"glsl/dynamic_drawing/3d_billboard.vert", "glsl/dynamic_drawing/3d_colored.frag", samplerSolid | samplerShadow},
    {Vert3d, "glsl/dynamic_drawing/3d_color.frag", samplerShadow},
    {"glsl/dynamic_drawing/3d_animated.vert", "glsl/dynamic_drawing/3d_color_animated.frag",
     samplerShadow | samplerMask},
    {Vert3d, "glsl/dynamic_drawing/3d_colored.frag", samplerSolid | samplerShadow},
    {Vert3d, "glsl/dynamic_drawing/3d_colored_mask.frag", samplerShadow | samplerMask},
    {Vert3d, "glsl/dynamic_drawing/3d_color_mask.frag", samplerShadow | samplerMask},
    {Vert3d, "glsl/dynamic_drawing/3d_color_mask_shine.frag", samplerShadow | samplerMask},
    {Vert2d, "glsl/dynamic_drawing/2d_desaturate.frag", 0},
    {Vert3d, "glsl/dynamic_drawing/3d_obj_billboard_bg.frag", samplerShadow},
    {"glsl/dynamic_drawing/3d_polygon.vert", "glsl/dynamic_drawing/3d_polygon.frag",
     samplerSolid | samplerShadow | samplerMask},
    {Vert3d, "glsl/dynamic_drawing/3d_walls.frag", 0},
    {Vert2d, "glsl/dynamic_drawing/2d_ghost.frag", samplerSolid},
    {Vert3d, "glsl/dynamic_drawing/3d_glimpse.frag", samplerShadow},
    {"glsl/dynamic_drawing/3d_highlight.vert", "glsl/dynamic_drawing/3d_highlight.frag", samplerShadow | samplerMask},
    {Vert2d, "glsl/dynamic_drawing/2d_magnifier.frag", samplerSolid},
    {Vert3d, "glsl/dynamic_drawing/3d_splash.frag", samplerShadow | samplerMask},
    {Vert3d, "glsl/dynamic_drawing/3d_selection.frag", samplerShadow},
    {Vert2d, "glsl/dynamic_drawing/2d_selection.frag", 0},
    {Vert2d, "glsl/dynamic_drawing/selection_border_pass.frag", 0},
    {Vert2d, "glsl/dynamic_drawing/selection_border_blit.frag", 0},
    {"glsl/dynamic_drawing/shadow.vert", "glsl/dynamic_drawing/shadow.frag", 0},
    {"glsl/dynamic_drawing/shadow_alpha.vert", "glsl/dynamic_drawing/shadow_alpha.frag", 0},
    {"glsl/dynamic_drawing/shadow_animated.vert", "glsl/dynamic_drawing/shadow_animated.frag", 0},
    {Vert3d, "glsl/dynamic_drawing/3d_solid.frag", samplerSolid | samplerShadow},
    {Vert3d, "glsl/dynamic_drawing/3d_colored_noshadow.frag", samplerSolid},
    {Vert3d, "glsl/dynamic_drawing/3d_pbr.frag", samplerSolid | samplerShadow},
    {Vert3d, "glsl/dynamic_drawing/3d_transparent_ground.frag", samplerShadow | samplerMask},
    {Vert3d, "glsl/dynamic_drawing/3d_depth_mask.frag", samplerSolid | samplerMask},
    {Vert2d, "glsl/dynamic_drawing/2d_spotlight.frag", 0},
    {"glsl/simple.vert", "glsl/dynamic_drawing/color_keying.frag", 0},
}};

}  // namespace dynamic_drawing
