#pragma once
// The pictures of the thumbnail cache: the decoded picture a thumbnail render produces and a
// decoded answer carries, and the settings of a request for one.

#include <cstddef>

#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"

namespace media {
class Media;
}

struct ThumbnailImage {
    // Seconds.
    i64 duration = 0;
    // No picture could be made; the other fields are then empty.
    bool failed = false;
    i32 width = 0;
    i32 height = 0;
    // Always 3 × width: rows of 8-bit RGB, top to bottom, without padding.
    i32 stride = 0;
    uniqdata<unsigned char> rgb;
    // 8-bit RGBA, only from renders that keep alpha.
    uniqdata<unsigned char> rgba;
};

struct ReadImageSettings {
    // Answer from the cache when it holds the media, and store a local render in it.
    bool useCache = false;
    // Set by the renderer to the media it renders (a cut limits the seek to its range).
    Shared<media::Media> media;
    // Seconds into the media; empty: the renderer's default.
    Optional<float> time;
    // Width of a rendered picture; the height follows the aspect ratio.
    Optional<i32> width;
    bool keepAlpha = false;
    // Composite sources with alpha onto white.
    bool flattenAlpha = false;
};

// Decodes compressed picture bytes into `out` as 8-bit RGB. False, with `failed` set, when they
// do not decode to exactly three channels; `duration` is left alone.
bool decodeThumbnailRgb(const void* bytes, std::size_t size, ThumbnailImage& out);
