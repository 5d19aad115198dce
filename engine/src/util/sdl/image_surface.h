#pragma once
// SDL surfaces made from the program's images, for window icons and cursors (SDL module only).

#include <string_view>

#include <SDL.h>

#include "util/image/image.h"
#include "util/image/load.h"

namespace sdl {

// A surface that owns a copy of the pixels (RGB24 or RGBA32; grey becomes RGB). Null when SDL
// cannot make it.
SDL_Surface* surfaceFromImage(const Image& image);

// The image loaded and wrapped; null when it does not load.
SDL_Surface* loadSurface(const ImageSource& source);

inline ImageSource archiveImage(std::string_view path) {
    return ImageSource{std::string(path), false};
}

}  // namespace sdl
