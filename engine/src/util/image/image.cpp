#include "util/image/image.h"

#include <cstring>

#include "util/str/string_util.h"

namespace image {

int bytesPerPixel(Pixel format) {
    switch (format) {
        case Pixel::RGB24: return 3;
        case Pixel::RGBA32: return 4;
        case Pixel::Gray8: return 1;
    }
    return 4;
}

bool withinLimits(i64 width, i64 height, Pixel format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    return static_cast<u64>(width) * static_cast<u64>(height) * static_cast<u64>(bytesPerPixel(format)) <=
           kMaxDecodedBytes;
}

i32 alignedStride(i32 width, Pixel format) { return (width * bytesPerPixel(format) + 3) & ~3; }

Image allocate(i32 width, i32 height, Pixel format) {
    Image out;
    out.format = format;
    out.width = width;
    out.height = height;
    out.stride = alignedStride(width, format);
    out.pixels = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(out.stride) * static_cast<std::size_t>(height));
    return out;
}

namespace {

u8 luminance(const u8* rgb) { return static_cast<u8>((77u * rgb[0] + 150u * rgb[1] + 29u * rgb[2] + 128u) >> 8); }

void convertRow(const u8* in, Pixel from, u8* out, Pixel to, i32 width) {
    const int inBpp = bytesPerPixel(from);
    const int outBpp = bytesPerPixel(to);
    for (i32 x = 0; x < width; ++x, in += inBpp, out += outBpp) {
        if (from == Pixel::Gray8) {
            out[0] = in[0];
            if (to != Pixel::Gray8) out[1] = out[2] = in[0];
            if (to == Pixel::RGBA32) out[3] = 255;
        } else if (to == Pixel::Gray8) {
            out[0] = luminance(in);
        } else {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            if (to == Pixel::RGBA32) out[3] = from == Pixel::RGBA32 ? in[3] : 255;
        }
    }
}

}  // namespace

Image convert(const Image& source, Pixel format) {
    Image out = allocate(source.width, source.height, format);
    const std::size_t rowBytes = static_cast<std::size_t>(source.width) * bytesPerPixel(format);
    for (i32 y = 0; y < source.height; ++y) {
        const u8* in = source.pixels.data() + static_cast<std::size_t>(y) * source.stride;
        u8* row = out.pixels.data() + static_cast<std::size_t>(y) * out.stride;
        if (source.format == format) std::memcpy(row, in, rowBytes);
        else convertRow(in, source.format, row, format, source.width);
        std::memset(row + rowBytes, 0, static_cast<std::size_t>(out.stride) - rowBytes);
    }
    return out;
}

Optional<ImageFileType> fileTypeFromPath(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string ext = str::toUpper(name.substr(dot));
    if (ext == ".WEBP") return ImageFileType::WebP;
    if (ext == ".PNG") return ImageFileType::PNG;
    return {};
}

}  // namespace image
