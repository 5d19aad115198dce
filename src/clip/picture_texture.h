#pragma once
// Putting pictures into GL textures: the RGBA pictures of the media utilities (static drawing
// backgrounds, avatars, the clip cutting window) and the still pictures read for display.
// GL thread only.

#include "util/image/image.h"
#include "util/types.h"

class Renderer;
class Texture;
struct ReadImageResult;

namespace media_util {

// Makes the texture when it has none (linear filtering, clamped to the edges), uploads the
// picture as RGBA with rows of byte alignment 1 and builds its mipmaps (without anisotropy).
// The picture is 8-bit RGBA rows of 4 × width bytes.
void createTextureFromImage(const Image& image, Renderer* renderer, Texture& texture);

// A still picture read for display (a thumbnail, a received preview) as a texture on the
// application's renderer: the RGB picture, replaced by the RGBA one when the read kept alpha.
// Null for a failed read, a result without a picture, or when no renderer lives.
Shared<Texture> thumbnailTexture(const ReadImageResult& result);

}  // namespace media_util
