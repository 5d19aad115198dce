#include <cstdlib>
#include <cstring>
#include <new>

#include <webp/decode.h>

#include "util/image/codec.h"
#include "util/image/decoders.h"
#include "util/image/stb_codecs.h"
#include "util/log.h"

namespace image {

namespace detail {

bool acceptSize(i64 width, i64 height, Pixel format) {
    if (withinLimits(width, height, format)) return true;
    log::write(log::Warn, "Image of {}x{} pixels refused: larger than the decoder accepts", width, height);
    return false;
}

bool acceptDensity(const char* what, i64 width, i64 height, u64 maxPixelsPerByte, std::size_t length) {
    // Callers pass sizes within the side limits, so the products cannot overflow.
    if (static_cast<u64>(width) * static_cast<u64>(height) <= maxPixelsPerByte * length) return true;
    log::write(log::Warn, "{} of {}x{} pixels refused: {} bytes cannot hold it", what, width, height, length);
    return false;
}

void clearRowPadding(Image& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * bytesPerPixel(image.format);
    if (static_cast<std::size_t>(image.stride) == rowBytes) return;
    for (i32 y = 0; y < image.height; ++y)
        std::memset(image.pixels.data() + static_cast<std::size_t>(y) * image.stride + rowBytes, 0,
                    static_cast<std::size_t>(image.stride) - rowBytes);
}

}  // namespace detail

namespace {

using detail::acceptSize;

bool isWebp(const u8* bytes) { return std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0; }
bool isJpeg(const u8* bytes) { return bytes[0] == 0xFF && bytes[1] == 0xD8; }
bool isPng(const u8* bytes) { return std::memcmp(bytes, "\x89PNG\r\n\x1A\n", 8) == 0; }
bool isBmp(const u8* bytes) { return bytes[0] == 'B' && bytes[1] == 'M'; }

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
    detail::clearRowPadding(out);
    return out;
}

u32 readLe(const u8* p, int bytes) {
    u32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// stb reads BMP files without compression only (it refuses RLE), so every pixel is stored: a
// file shorter than its pixel rows is truncated, and stb would hand out zeros for the missing
// part. Checked from the header before anything is allocated.
bool bmpPixelsPresent(const u8* bytes, std::size_t length) {
    if (length < 26) return false;
    const u64 offset = readLe(bytes + 10, 4);
    const u32 headerSize = readLe(bytes + 14, 4);
    i64 width = 0, height = 0;
    u32 bitsPerPixel = 0;
    if (headerSize == 12) {
        width = readLe(bytes + 18, 2);
        height = readLe(bytes + 20, 2);
        bitsPerPixel = readLe(bytes + 24, 2);
    } else {
        if (length < 30) return false;
        width = static_cast<i32>(readLe(bytes + 18, 4));
        height = static_cast<i32>(readLe(bytes + 22, 4));
        bitsPerPixel = readLe(bytes + 28, 2);
    }
    if (height < 0) height = -height;  // top-down rows
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || bitsPerPixel == 0 || bitsPerPixel > 32)
        return false;
    const u64 rowBytes = (static_cast<u64>(width) * bitsPerPixel + 31) / 32 * 4;
    if (offset + rowBytes * static_cast<u64>(height) <= length) return true;
    log::write(log::Warn, "BMP of {}x{} pixels refused: truncated at {} bytes", width, height, length);
    return false;
}

// BMP is the one format left to stb; the header is checked first, then stb decodes.
Optional<Image> decodeBmp(const u8* bytes, std::size_t length) {
    if (!bmpPixelsPresent(bytes, length)) return {};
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

    Image out = allocate(width, height, format);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * out.stride, owned.data() + y * rowBytes, rowBytes);
    detail::clearRowPadding(out);
    return out;
}

Optional<Image> decodeAny(const u8* bytes, std::size_t length) {
    if (isWebp(bytes)) return decodeWebp(bytes, length);
    if (isJpeg(bytes)) return detail::decodeJpeg(bytes, length);
    if (isPng(bytes)) return detail::decodePng(bytes, length);
    if (isBmp(bytes)) return decodeBmp(bytes, length);
    return {};
}

}  // namespace

Optional<Image> decode(const void* bytes, std::size_t length) {
    if (!bytes || length < 16) return {};
    try {
        return decodeAny(static_cast<const u8*>(bytes), length);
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
