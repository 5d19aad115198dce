#pragma once
// The geometry of the 3D view's own aids: where the pitch image lies on the ground, the lines of
// the free view's ground grid, and when the video camera's footprint is shown.

#include <vector>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"

class CameraPose;

namespace dynamic_drawing {

struct RenderParams;

// Places the shaders' unit ground quad (x and z from 0 to 1) so that it covers x from -width to
// 0 and z from 0 to height, shifted by `translation`.
Mat4 pitchQuadMatrix(Vec3f translation, float width, float height);

inline constexpr float kGridSpacing = 10.0f;
inline constexpr float kGridSide = 256.0f;
inline constexpr int kGridLinesPerAxis = 26;

// The grid's line end points before its shift: 26 lines along x, then 26 along z, every 10 m.
std::vector<Vec3f> gridLineVertices();
// The grid is drawn shifted by this, so its lines lie from -128 to 122.
inline constexpr Vec3f kGridShift{-128.0f, 0.0f, -128.0f};

// Only a free view through another camera shows where the video camera looks.
bool showsCameraFootprint(bool freeView, const CameraPose& camera, const CameraPose& videoCamera);
bool showsCameraFootprint(const RenderParams& params);

}  // namespace dynamic_drawing
