#include "clip/picture_texture.h"

#include "util/render/texture.h"

namespace media_util {

void createTextureFromImage(const Image& image, Renderer* renderer, Texture& texture) {
    if (!renderer) return;
    texture.id(*renderer, TextureFilter::Linear, 0);
    texture.bind(0);
    texture.upload(image.pixels.data(), static_cast<u32>(image.width), static_cast<u32>(image.height),
                   TextureFormat::RGBA8, UploadOptions{1});
    texture.generateMipmaps(false);
}

}  // namespace media_util
