// Textures from images: the archive, files and encoded bytes in memory.

#include <cstring>

#include "util/image/codec.h"
#include "util/image/load.h"
#include "util/render/gl_objects.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace {

// The alignment GL needs to read rows of this stride, or 0 when no alignment describes it.
u8 alignmentForStride(i32 stride, i32 rowBytes) {
    if (stride == rowBytes) return 1;
    if (stride == (rowBytes + 3) / 4 * 4) return 4;
    if (stride == (rowBytes + 7) / 8 * 8) return 8;
    return 0;
}

}  // namespace

void Texture::uploadImage(const Image& source) {
    const Image* image = &source;
    Image converted;
    if (source.format == Pixel::Gray8) {
        converted = image::convert(source, Pixel::RGB24);
        image = &converted;
    }
    const bool alpha = image->format == Pixel::RGBA32;
    const i32 rowBytes = image->width * (alpha ? 4 : 3);
    const i32 format = alpha ? TextureFormat::RGBA8 : TextureFormat::RGB8;
    const auto width = static_cast<u32>(image->width);
    const auto height = static_cast<u32>(image->height);
    if (const u8 alignment = alignmentForStride(image->stride, rowBytes)) {
        upload(image->pixels.data(), width, height, format, UploadOptions{alignment});
        return;
    }
    // An unusual stride: repack the rows tightly.
    uniqdata<unsigned char> packed = uniqdata<unsigned char>::allocate(std::size_t(rowBytes) * height);
    for (u32 row = 0; row < height; ++row) {
        std::memcpy(packed.data() + std::size_t(row) * rowBytes, image->pixels.data() + std::size_t(row) * image->stride,
                    static_cast<std::size_t>(rowBytes));
    }
    upload(packed.data(), width, height, format, UploadOptions{1});
}

bool Texture::loadImage(Renderer& renderer, const ImageSource& source, i32 filter, i32 wrap) {
    id(renderer, filter, wrap);
    Optional<Image> image = image::load(source);
    if (!image) return false;
    uploadImage(*image);
    return true;
}

bool Texture::loadEncoded(Renderer& renderer, const void* bytes, std::size_t length, i32 filter, i32 wrap) {
    id(renderer, filter, wrap);
    Optional<Image> image = image::decode(bytes, length);
    if (!image) return false;
    uploadImage(*image);
    return true;
}

Shared<Texture> Texture::fromImage(Renderer& renderer, const ImageSource& source, i32 filter) {
    auto texture = std::make_shared<Texture>(&renderer);
    texture->loadImage(renderer, source, filter, 0);
    return texture;
}

Shared<Texture> Texture::fromEncoded(Renderer& renderer, const void* bytes, std::size_t length, i32 filter) {
    auto texture = std::make_shared<Texture>(&renderer);
    texture->loadEncoded(renderer, bytes, length, filter, 0);
    return texture;
}

Texture::Texture(Renderer& renderer, const ImageSource& source, i32 filter, i32 wrap) : renderer_(&renderer) {
    try {
        loadImage(renderer, source, filter, wrap);
    } catch (...) {
        deleteTexture(name_);
        name_ = 0;
        throw;
    }
}
