#pragma once
// A camera-facing textured sprite at a world position, drawn with the drawing shaders'
// billboard program in the frame's 3D camera state.

#include "util/math/generic_vec.h"

class Texture;

namespace dynamic_drawing {

struct RenderContext;

// The texture on unit 0 tinted by the colour, centred on the position, size in metres.
void drawBillboard(RenderContext& context, const Texture& texture, Vec4f color, Vec3f position, Vec2f size);

}  // namespace dynamic_drawing
