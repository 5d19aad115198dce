#pragma once
// Decoding encoded images held in memory and encoding images as PNG, WebP or JPEG.
//
// WebP goes through libwebp, JPEG through libjpeg-turbo (writing through its TurboJPEG interface), PNG through libpng and BMP through
// stb_image. Dimensions are read from the header first: images beyond image::kMaxSide pixels per
// side or image::kMaxDecodedBytes of pixels, and JPEG, PNG and BMP files too short to hold the
// pixels their header announces, are refused before any pixel memory is allocated. Damaged data
// (truncated, missing scans, what the decoder warns about) fails instead of giving an image.

#include <cstddef>
#include <string_view>

#include "util/expected.h"
#include "util/image/image.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"

namespace image {

// The image as the file holds it: Pixel::RGBA32 when it has alpha, else Pixel::RGB24 (rows
// aligned to four bytes). Nothing for fewer than 16 bytes, undecodable or damaged data, grey
// images and images beyond the limits (refusals other than grey are logged as warnings). A WebP decoding failure is logged as "WebPDecode failed: {}".
Optional<Image> decode(const void* bytes, std::size_t length);

// The image in the requested format, or the error "Failed to load image from memory" (or
// "Failed to convert image to requested pixel format").
AsyncResult<Image> decode(const void* bytes, std::size_t length, Pixel format);

// PNG (stb's defaults: compression level 8, filter chosen per row) or lossy WebP at quality 90.
// Only Pixel::RGB24 and Pixel::RGBA32 can be encoded: any other format is the failed check
// "Unsupported pixel format for png write". Empty when the encoder produced nothing.
uniqdata<unsigned char> encode(const Image& image, ImageFileType type);

// Receives encoded bytes; returns false when they could not be taken.
using ByteSink = Func<bool(const void* data, std::size_t size)>;

// Encodes the image as PNG and hands the whole file to `sink`. False, with nothing handed over,
// for a format other than RGB24 or RGBA32 or when encoding fails; otherwise the sink's answer.
bool writeSurfacePng(const Image& image, ByteSink sink);

// Writes the image as a PNG file, through a temporary file renamed over `path`. False when the
// image cannot be encoded (nothing is created) or the file cannot be written.
bool saveSurfacePng(const Image& image, std::string_view path);

// JPEG qualities of the pictures the program stores: media thumbnails, and the previews of drawings
// and player layouts rendered from their clips.
inline constexpr int ThumbnailJpegQuality = 60;
inline constexpr int ClipPreviewJpegQuality = 50;

// A baseline JPEG (3 components, 4:2:0) of 8-bit RGB rows `stride` bytes apart, at quality 1 to
// 100. Empty for an empty picture, a stride shorter than a row or when the encoder fails.
uniqdata<unsigned char> encodeJpegRgb(const void* rgb, i32 width, i32 height, i32 stride, int quality);

}  // namespace image
