#include "util/sdl/image_surface.h"

namespace sdl {

SDL_Surface* surfaceFromImage(const Image& source) {
    const Image* image = &source;
    Image converted;
    if (source.format == Pixel::Gray8) {
        converted = image::convert(source, Pixel::RGB24);
        image = &converted;
    }
    const bool alpha = image->format == Pixel::RGBA32;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height,
                                                           alpha ? 32 : 24, image->stride,
                                                           alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!view) return nullptr;
    // The view borrows the image's pixels; the copy owns its own.
    SDL_Surface* owned = SDL_DuplicateSurface(view);
    SDL_FreeSurface(view);
    return owned;
}

SDL_Surface* loadSurface(const ImageSource& source) {
    Optional<Image> image = image::load(source);
    return image ? surfaceFromImage(*image) : nullptr;
}

}  // namespace sdl
