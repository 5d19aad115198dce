#include "clip/picture_texture.h"

#include <cstddef>
#include <memory>

#include "encoding/picture/read_image.h"
#include "util/render/renderer.h"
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

Shared<Texture> thumbnailTexture(const ReadImageResult& result) {
    if (result.failed || result.width <= 0 || result.height <= 0) return {};
    // A buffer shorter than its picture is treated as absent rather than read past its end.
    const std::size_t pixels = std::size_t(result.width) * std::size_t(result.height);
    const bool hasRgb = result.rgb && result.rgb.size() >= pixels * 3;
    const bool hasRgba = result.rgba && result.rgba.size() >= pixels * 4;
    if (!hasRgb && !hasRgba) return {};
    Renderer* renderer = Renderer::instance();
    if (!renderer) return {};
    auto texture = std::make_shared<Texture>(renderer);
    texture->create(*renderer, TextureFilter::Linear, 0);
    const auto width = static_cast<u32>(result.width);
    const auto height = static_cast<u32>(result.height);
    // One upload only: a second one of the same size keeps the storage of the first, so RGB
    // followed by RGBA would lose the alpha. RGB rows are packed (3 × width bytes), so the rows
    // must not be read as 4-byte aligned.
    if (hasRgba)
        texture->upload(result.rgba.data(), width, height, TextureFormat::RGBA8, UploadOptions{1});
    else
        texture->upload(result.rgb.data(), width, height, TextureFormat::RGB8, UploadOptions{1});
    return texture;
}

}  // namespace media_util
