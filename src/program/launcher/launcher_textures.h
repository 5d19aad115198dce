#pragma once
// Images of the resource archive as textures of the launcher's SDL renderer.

#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace updater {

// The WebP image of the archive entry as a texture; null when the image is missing or cannot be
// decoded.
SDL_Texture* loadTexture(SDL_Renderer* renderer, std::string_view name);

}  // namespace updater
