#pragma once
// Still pictures of media files: the picture of an image file or one frame of a video, decoded
// with FFmpeg and delivered as packed 8-bit RGB, or RGBA for a transparent source when asked.
// Used by the image clip (full size, alpha kept); thumbnails and covers build on it later.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"
#include "workspace/thumbnail_image.h"

namespace media {
class Media;
}

// What a caller asks for is a ReadImageSettings (workspace/thumbnail_image.h), shared with the
// workspace's thumbnail cache.

// What the readers fill. A result with neither buffer holds no picture.
struct ReadImageResult {
    // Seconds, at most MaxImageDuration.
    i64 duration = 0;
    bool failed = false;
    i32 width = 0;
    i32 height = 0;
    // Always 3 × width.
    i32 stride = 0;
    // Packed RGB rows (one spare row after the picture, which the scaler may touch).
    uniqdata<u8> rgb;
    // Packed RGBA rows, only for a transparent source read with keepAlpha.
    uniqdata<u8> rgba;
};

// The duration reported for a container that gives none, and the cap of every other.
inline constexpr i64 MaxImageDuration = 720'000;

// The picture of an image file, or one frame of a video file (local files only). True when a
// picture was stored; false with `failed` set otherwise, earlier buffers left as they were.
bool readImageFile(std::string_view path, ReadImageResult& result, const ReadImageSettings& settings);

// By the media's type: a file reads its path; a cut reads its source's path within the cut's
// range (a cut whose source is missing fails); any other kind fails. An audio file without a
// picture stream takes the "cover"/"folder" .jpg or .png beside it.
bool readMediaImage(const Shared<media::Media>& media, ReadImageResult& result, const ReadImageSettings& settings);
