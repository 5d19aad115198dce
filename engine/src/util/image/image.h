#pragma once
// Images in memory: pixel formats, the owned pixel buffer and conversions between formats.

#include <cstddef>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"

// The pixel format of an image; the numbers are stored by callers.
enum class Pixel : u32 {
    RGB24 = 0,   // red, green, blue: three bytes per pixel
    RGBA32 = 1,  // red, green, blue, alpha in memory order: four bytes per pixel
    Gray8 = 2,   // one byte per pixel
};

enum class ImageFileType : u32 { WebP = 0, PNG = 1 };

struct Image {
    Pixel format = Pixel::RGB24;
    i32 width = 0;
    i32 height = 0;
    i32 stride = 0;                   // bytes from one row to the next, at least width × bytes per pixel
    uniqdata<unsigned char> pixels;  // stride × height bytes
};

namespace image {

// Largest decoded image accepted from outside: 16384 pixels per side and 256 MiB of pixels.
inline constexpr i32 kMaxSide = 16384;
inline constexpr u64 kMaxDecodedBytes = u64{256} << 20;

// Whether an image of that size and format stays within the limits above.
bool withinLimits(i64 width, i64 height, Pixel format);

int bytesPerPixel(Pixel format);

// Rows rounded up to a multiple of four bytes, the layout decoders hand out.
i32 alignedStride(i32 width, Pixel format);

// An image of that size with uninitialised pixels and an aligned stride.
Image allocate(i32 width, i32 height, Pixel format);

// The image in another format, with an aligned stride. RGB gains opaque alpha, RGBA loses its
// alpha, grey is replicated into the colour channels, and colour becomes grey by its luminance
// (ITU-R BT.601 weights).
Image convert(const Image& source, Pixel format);

// WebP for a name ending in ".webp", PNG for ".png", in any letter case; nothing otherwise (also
// for a file name that only begins with a dot).
Optional<ImageFileType> fileTypeFromPath(std::string_view path);

}  // namespace image
