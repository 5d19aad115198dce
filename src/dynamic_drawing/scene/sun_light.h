#pragma once
// The sun of a drawing as the shadow pass sees it: the direction its light travels, and the
// orthographic light matrix that covers the pitch from that direction.

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"

namespace dynamic_drawing {

// The unit vector of the light's travel. At elevation π/2 it falls almost straight down (the
// sine is held below 1 so the look-at keeps a horizontal side), at 0 it runs along
// (sin angle, 0, cos angle). Inputs are not clamped.
Vec3f sunDirection(float elevation, float angle);

// Half the depth range of the light's box: 25.015 m with the sun overhead, 175 m at the horizon.
float shadowDepthHalfRange(float elevation);

// Half the side of the square the shadow map covers, for a ground area of that (x, z) size.
float shadowHalfWidth(Vec2f extent);

// Projection times view of the sun looking at the ground point `centre` (x, z).
Mat4 sunLightMatrix(Vec2f centre, Vec2f extent, float elevation, float angle);

}  // namespace dynamic_drawing
