#pragma once
// Putting an RGBA picture of the media utilities into a GL texture: static drawing backgrounds,
// avatars and the clip cutting window show pictures this way. GL thread only.

#include "util/image/image.h"

class Renderer;
class Texture;

namespace media_util {

// Makes the texture when it has none (linear filtering, clamped to the edges), uploads the
// picture as RGBA with rows of byte alignment 1 and builds its mipmaps (without anisotropy).
// The picture is 8-bit RGBA rows of 4 × width bytes.
void createTextureFromImage(const Image& image, Renderer* renderer, Texture& texture);

}  // namespace media_util
