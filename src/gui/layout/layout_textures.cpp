#include "gui/layout/layout_textures.h"

#include <string>

#include "gui/root.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

namespace gui {

Shared<Texture> layoutTexture(const Root* root, std::string_view path) {
    TextureCache* cache = root ? root->textureCache() : nullptr;
    if (!cache || path.empty()) return nullptr;
    return cache->get(ImageSource{std::string(path), false}, TextureFilter::Linear, false, 0);
}

bool hasPicture(const Shared<Texture>& texture) { return texture && texture->isValid() && texture->width() > 0; }

}  // namespace gui
