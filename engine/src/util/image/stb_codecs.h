#pragma once
// The stb functions the image codecs use, compiled in one translation unit (stb_impl.cpp) with
// only the BMP reader, and the PNG writer.

#include <cstddef>
#include <vector>

#include "util/types.h"

namespace image::stb {

// Reads the dimensions and channel count from the header without decoding the pixels.
bool info(const void* bytes, std::size_t length, int* width, int* height, int* channels);

// Decodes with the file's own channel count; the pixels are malloc'ed (free with std::free).
unsigned char* load(const void* bytes, std::size_t length, int* width, int* height, int* channels);

// Appends the PNG file of the pixels to `out`; false when the encoder fails.
bool writePng(std::vector<u8>& out, int width, int height, int channels, const void* pixels, int stride);

}  // namespace image::stb
