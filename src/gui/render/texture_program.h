#pragma once
// The choice of program for drawing a texture: a texture drawn at a fraction of its size goes
// through the renderer's supersampling program (2 to 5 taps apart), anything else through the
// plain tinted program, so that shrunk pictures do not shimmer without needing mipmaps.

#include "util/math/generic_vec.h"
#include "util/types.h"

class ShaderProgram;
class Texture;

namespace gui {

// The supersampling factor for a texture of `texturePixels` drawn at `drawnPixels`: 2 to 5, or 0
// for the plain program (a target of 4 pixels or less on a side, or one not shrunk to half).
u32 supersampleFactor(GenericVec::Vec2<u32> texturePixels, Vec2f drawnPixels);

// Makes the chosen program of the live renderer current with "COLOR" (and "FACTOR") set and
// returns it. Needs the renderer.
ShaderProgram& prepareTextureProgram(GenericVec::Vec2<u32> texturePixels, const Vec4f* color, Vec2f drawnPixels);
// Binds the texture to unit 0 and chooses for its size drawn at `size` logical units × scale.
ShaderProgram& prepareTextureProgramFor(const Texture& texture, const Vec4f* color, float scale, Vec2f size);

}  // namespace gui
