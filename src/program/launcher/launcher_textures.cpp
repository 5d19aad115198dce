#include "program/launcher/launcher_textures.h"

#include <SDL.h>

#include "util/image/load.h"

namespace updater {

SDL_Texture* loadTexture(SDL_Renderer* renderer, std::string_view name) {
    Optional<Image> image = image::loadRgba(ImageSource{std::string(name), false});
    if (!image) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                                              image->stride, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace updater
