// PNG decoding through libpng.

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

#include "util/image/decoders.h"
#include "util/log.h"

namespace image::detail {

namespace {

// Deflate's densest form: a 258-byte match coded in two bits (one-bit length and distance codes
// of a dynamic block), 1032 bytes of image data per byte of stream. Pixel data of more than
// 8 × 1032 bits per file byte is a header lying about its size.
constexpr u64 kMaxBitsPerByte = 8 * 1032;

u32 readBe(const u8* p) { return u32{p[0]} << 24 | u32{p[1]} << 16 | u32{p[2]} << 8 | p[3]; }

struct PngHeader {
    u32 width = 0;
    u32 height = 0;
    int colourType = 0;
};

// The image header, which must be the first chunk, read straight from the bytes so that the
// size is judged before libpng allocates anything (and before it checks the chunk's CRC).
bool readPngHeader(const u8* bytes, std::size_t length, PngHeader& header) {
    if (length < 8 + 8 + 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0 || readBe(bytes + 8) != 13) return false;
    header.width = readBe(bytes + 16);
    header.height = readBe(bytes + 20);
    const int bitDepth = bytes[24];
    header.colourType = bytes[25];
    // Only colour images; grey ones (with or without alpha) are refused.
    if (!(header.colourType & PNG_COLOR_MASK_COLOR)) return false;
    if (header.width == 0 || header.height == 0) return false;
    const bool palette = header.colourType & PNG_COLOR_MASK_PALETTE;
    const bool alpha = header.colourType & PNG_COLOR_MASK_ALPHA;
    if (!acceptSize(header.width, header.height, alpha ? Pixel::RGBA32 : Pixel::RGB24)) return false;
    if (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8 && bitDepth != 16) return false;
    const u64 fileBitsPerPixel = static_cast<u64>(palette ? 1 : alpha ? 4 : 3) * bitDepth;
    return acceptDensity("PNG", header.width, header.height, kMaxBitsPerByte / fileBitsPerPixel, length);
}

struct PngJob {
    PngHeader header;
    const u8* bytes = nullptr;
    std::size_t length = 0;
    std::size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool readingPixels = false;
    char message[160] = {};
    Image out;
    std::vector<png_bytep> rows;

    ~PngJob() { png_destroy_read_struct(&png, &info, nullptr); }
};

PngJob& pngJobOf(png_structp png) { return *static_cast<PngJob*>(png_get_error_ptr(png)); }

[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    std::snprintf(pngJobOf(png).message, sizeof pngJobOf(png).message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings before the pixels concern ancillary chunks the decoder does not use (colour profiles,
// text) and are ignored, as they always were. Once the pixels are read a warning means damaged
// image data (a bad stream end, extra data), and that is a failure.
void pngWarning(png_structp png, png_const_charp message) {
    if (pngJobOf(png).readingPixels) pngError(png, message);
}

void pngRead(png_structp png, png_bytep data, size_t size) {
    PngJob& job = pngJobOf(png);
    if (size > job.length - job.position) pngError(png, "truncated");
    std::memcpy(data, job.bytes + job.position, size);
    job.position += size;
}

// Only plain data and the job's fields live across the jumps: nothing here has a destructor
// that a longjmp would skip.
bool runPng(PngJob& job) {
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, pngError, pngWarning);
    if (!job.png) return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info) return false;
    if (setjmp(png_jmpbuf(job.png))) return false;

    png_set_user_limits(job.png, kMaxSide, kMaxSide);
    png_set_read_fn(job.png, nullptr, pngRead);
    png_read_info(job.png, job.info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(job.png, job.info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    if (width != job.header.width || height != job.header.height || colourType != job.header.colourType) return false;
    // A transparency chunk turns an RGB or palette image into RGBA.
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(job.png, job.info, PNG_INFO_tRNS);
    const Pixel format = alpha ? Pixel::RGBA32 : Pixel::RGB24;
    if (!acceptSize(width, height, format)) return false;

    // Palettes and transparency to RGB(A), 16 bits to their high byte: the same pixels stb gave.
    png_set_expand(job.png);
    png_set_strip_16(job.png);
    png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);
    if (png_get_channels(job.png, job.info) != bytesPerPixel(format) ||
        png_get_rowbytes(job.png, job.info) != static_cast<std::size_t>(width) * bytesPerPixel(format))
        return false;

    job.out = allocate(static_cast<i32>(width), static_cast<i32>(height), format);
    job.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) job.rows[y] = job.out.pixels.data() + static_cast<std::size_t>(y) * job.out.stride;
    job.readingPixels = true;
    png_read_image(job.png, job.rows.data());
    // Reads on to the end chunk: a file cut after the last row is truncated too.
    png_read_end(job.png, nullptr);
    clearRowPadding(job.out);
    return true;
}

}  // namespace

Optional<Image> decodePng(const u8* bytes, std::size_t length) {
    PngJob job;
    if (!readPngHeader(bytes, length, job.header)) return {};
    job.bytes = bytes;
    job.length = length;
    if (!runPng(job)) {
        if (job.message[0]) log::write(log::Warn, "PNG refused: {}", job.message);
        return {};
    }
    return std::move(job.out);
}

}  // namespace image::detail
