#pragma once
// CPU builders of the soft-edged meshes: triangle lists with a colour per vertex whose outer
// vertices carry the colour with alpha 0, so that alpha blending fades the edge out. No GL here.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"

struct RoundedRectParams {
    Vec2f size;
    float feather = 0;  // width of the fade beyond the opaque core
    float radius = 0;   // corner radius asked for
};

// The opaque core's corner radius r and the inset k of the four corner centres.
struct RoundedRectCorners {
    float radius;
    float inset;
};
RoundedRectCorners roundedRectCorners(const RoundedRectParams& params);

// Vertices of the rounded rectangle: 9 quads, 4 corner fans and 4 corner rings.
inline constexpr int RoundedRectVertexCount = 234;

// Fills both lists with the 234 vertices of the rectangle from (0, 0) to size plus its soft edge.
void buildRoundedRect(const RoundedRectParams& params, Vec4f color, std::vector<Vec2f>& positions,
                      std::vector<Vec4f>& colors);

// Fills both lists with a line through the points that is opaque on the line and transparent at
// halfWidth on both sides: 12 vertices per segment, no joins or caps. Fewer than two points give
// empty lists; a segment between two equal points has no direction and is left out.
void buildFeatheredLine(std::span<const Vec2f> points, std::vector<Vec2f>& positions, std::vector<Vec4f>& colors,
                        Vec4f color, float halfWidth);

// The same, appending to the lists.
void appendFeatheredLine(std::span<const Vec2f> points, std::vector<Vec2f>& positions, std::vector<Vec4f>& colors,
                         Vec4f color, float halfWidth);
