#include "workspace/thumbnail_image.h"

#include <cstring>

#include "util/image/codec.h"

namespace {

// Stored and received previews are small; anything larger is refused rather than decoded.
constexpr i32 MaxThumbnailSide = 8192;

thread_local u64 decodesOnThisThread = 0;

}  // namespace

u64 thumbnailDecodesOnThisThread() { return decodesOnThisThread; }

bool decodeThumbnailRgb(const void* bytes, std::size_t size, ThumbnailImage& out) {
    ++decodesOnThisThread;
    if (!bytes || size == 0) {
        out.failed = true;
        return false;
    }
    Optional<Image> decoded = image::decode(bytes, size);
    if (!decoded || decoded->format != Pixel::RGB24 || decoded->width <= 0 || decoded->height <= 0 ||
        decoded->width > MaxThumbnailSide || decoded->height > MaxThumbnailSide) {
        out.failed = true;
        return false;
    }
    const Image& picture = *decoded;
    const i32 stride = picture.width * 3;
    uniqdata<unsigned char> rgb = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(stride) * picture.height);
    for (i32 y = 0; y < picture.height; ++y) {
        std::memcpy(rgb.data() + static_cast<std::size_t>(y) * stride,
                    picture.pixels.data() + static_cast<std::size_t>(y) * picture.stride,
                    static_cast<std::size_t>(stride));
    }
    out.failed = false;
    out.width = picture.width;
    out.height = picture.height;
    out.stride = stride;
    out.rgb = std::move(rgb);
    return true;
}
