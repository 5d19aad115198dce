#pragma once
// Pictures named by layout files, fetched from the root's texture cache by archive path.

#include <string_view>

#include "util/types.h"

class Texture;

namespace gui {

class Root;

// The cached texture of the path; empty without a root or texture cache (headless runs) and for
// an empty path. A path that does not load gives a texture without a size.
Shared<Texture> layoutTexture(const Root* root, std::string_view path);
// Whether the texture holds a picture.
bool hasPicture(const Shared<Texture>& texture);

}  // namespace gui
