#include <cstdlib>
#include <cstring>
#include <new>

#include <webp/decode.h>

#include "util/image/codec.h"
#include "util/image/stb_codecs.h"
#include "util/log.h"

namespace image {

namespace {

bool isWebp(const u8* bytes) { return std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0; }

bool acceptSize(i64 width, i64 height, Pixel format) {
    if (withinLimits(width, height, format)) return true;
    log::write(log::Warn, "Image of {}x{} pixels refused: larger than the decoder accepts", width, height);
    return false;
}

Optional<Image> decodeWebp(const u8* bytes, std::size_t length) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return {};
    if (WebPGetFeatures(bytes, length, &config.input) != VP8_STATUS_OK) return {};
    const Pixel format = config.input.has_alpha ? Pixel::RGBA32 : Pixel::RGB24;
    if (!acceptSize(config.input.width, config.input.height, format)) return {};

    Image out = allocate(config.input.width, config.input.height, format);
    // The decoder writes straight into the image's own rows.
    config.output.colorspace = format == Pixel::RGBA32 ? MODE_RGBA : MODE_RGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = out.pixels.data();
    config.output.u.RGBA.stride = out.stride;
    config.output.u.RGBA.size = out.pixels.size();
    VP8StatusCode status = WebPDecode(bytes, length, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        log::write(log::Error, "WebPDecode failed: {}", static_cast<int>(status));
        return {};
    }
    return out;
}

Optional<Image> decodeStb(const u8* bytes, std::size_t length) {
    int width = 0, height = 0, channels = 0;
    if (!stb::info(bytes, length, &width, &height, &channels)) return {};
    // Only colour images: grey and grey with alpha are refused before decoding.
    if (channels != 3 && channels != 4) return {};
    const Pixel format = channels == 4 ? Pixel::RGBA32 : Pixel::RGB24;
    if (!acceptSize(width, height, format)) return {};

    const int headerWidth = width, headerHeight = height, headerChannels = channels;
    unsigned char* decoded = stb::load(bytes, length, &width, &height, &channels);
    if (!decoded) return {};
    uniqdata<unsigned char> owned(decoded, static_cast<std::size_t>(width) * height * channels);
    // The checks above hold only for what the header announced.
    if (width != headerWidth || height != headerHeight || channels != headerChannels) return {};

    Image out;
    out.format = format;
    out.width = width;
    out.height = height;
    out.stride = alignedStride(width, format);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    if (static_cast<std::size_t>(out.stride) == rowBytes) {
        out.pixels = std::move(owned);
    } else {
        out.pixels = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(out.stride) * height);
        for (int y = 0; y < height; ++y) {
            u8* row = out.pixels.data() + static_cast<std::size_t>(y) * out.stride;
            std::memcpy(row, owned.data() + y * rowBytes, rowBytes);
            std::memset(row + rowBytes, 0, out.stride - rowBytes);
        }
    }
    return out;
}

}  // namespace

Optional<Image> decode(const void* bytes, std::size_t length) {
    if (!bytes || length < 16) return {};
    const u8* data = static_cast<const u8*>(bytes);
    try {
        return isWebp(data) ? decodeWebp(data, length) : decodeStb(data, length);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

AsyncResult<Image> decode(const void* bytes, std::size_t length, Pixel format) {
    Optional<Image> decoded = decode(bytes, length);
    if (!decoded) return AsyncResult<Image>::error("Failed to load image from memory");
    if (decoded->format == format) return std::move(*decoded);
    try {
        return convert(*decoded, format);
    } catch (const std::bad_alloc&) {
        return AsyncResult<Image>::error("Failed to convert image to requested pixel format");
    }
}

}  // namespace image
