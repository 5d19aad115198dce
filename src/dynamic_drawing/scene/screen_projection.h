#pragma once
// The two projections of a drawing frame. The screen layer spans x from 0 to the aspect ratio
// and y from 0 (top) to 1 (bottom); the world is seen through the camera. Both show the same part
// of the image for a zoom and pan, so the two layers zoom together.

#include "util/math/mat4.h"

class CameraPose;

namespace dynamic_drawing {

struct RenderParams;

inline constexpr float kWorldNear = 1.0f;
inline constexpr float kWorldFar = 3500.0f;

// The part of the screen layer centred at (0.5 + panX, 0.5 + panY) in view widths and heights,
// 1 / zoom of it on each side. Its rows run top-down in the framebuffer, as the video frames do.
Mat4 screenProjection(float aspectRatio, float zoom, float panX, float panY);
Mat4 screenProjection(const RenderParams& params);
Mat4 worldProjection(const RenderParams& params);

}  // namespace dynamic_drawing
