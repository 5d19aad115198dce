#pragma once
// Loading images from the resource archive or from files.

#include <string>

#include "util/image/image.h"
#include "util/optional.h"

// Where an image comes from: an entry of the resource archive ("icons/media.webp"), or with
// external set a file-system path.
struct ImageSource {
    std::string path;
    bool external = false;
};

namespace image {

// Largest encoded file read from disk; an image that big could not decode within the limits.
inline constexpr u64 kMaxEncodedBytes = kMaxDecodedBytes;

// The decoded image (image::decode), or nothing when the entry or file is missing, cannot be
// read or does not decode. A missing file is not logged.
Optional<Image> load(const ImageSource& source);

// load, then converted to the format.
Optional<Image> loadConverted(const ImageSource& source, Pixel format);

// load, then converted to Pixel::RGBA32.
Optional<Image> loadRgba(const ImageSource& source);

}  // namespace image
