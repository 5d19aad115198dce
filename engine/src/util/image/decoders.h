#pragma once
// The decoders behind image::decode, one per file format, for bytes that may come from outside.
// Each hands out Pixel::RGB24 or Pixel::RGBA32 with aligned rows (padding zeroed), or nothing.
//
// Decoding cost is bounded by the input: beside the fixed limits of image.h, a header that
// announces more pixels than its file could possibly encode is refused before anything is
// allocated, and so is data the decoder reports as corrupt or truncated (its warnings count as
// errors): a damaged image is a failure, never a picture of uninitialised or made-up pixels.

#include <cstddef>

#include "util/image/image.h"
#include "util/optional.h"
#include "util/types.h"

namespace image::detail {

// JPEG through libjpeg-turbo: baseline and progressive Huffman-coded files with three (YCbCr or
// RGB) or four (CMYK, YCCK) components. Grey and arithmetic-coded files are refused.
Optional<Image> decodeJpeg(const u8* bytes, std::size_t length);

// PNG through libpng: colour and palette images of any bit depth (16 bits are cut to 8), with
// alpha when the file has an alpha channel or a transparency chunk. Grey images are refused.
Optional<Image> decodePng(const u8* bytes, std::size_t length);

// Within the fixed limits of image.h, logging the refusal otherwise.
bool acceptSize(i64 width, i64 height, Pixel format);

// Whether `length` bytes of a compressed format can hold `pixels` pixels at all, given that the
// format needs at least one byte for every `maxPixelsPerByte` pixels; logs the refusal.
bool acceptDensity(const char* what, i64 width, i64 height, u64 maxPixelsPerByte, std::size_t length);

// Zeroes the bytes between each row's pixels and the next row.
void clearRowPadding(Image& image);

}  // namespace image::detail
