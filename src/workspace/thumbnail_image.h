#pragma once
// The pictures of the thumbnail cache: the decoded picture a thumbnail render produces and a
// decoded answer carries, and the settings of a request for one, which the picture readers
// (encoding/picture/read_image.h) share.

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

// What a caller asks of a picture reader or a thumbnail render.
struct ReadImageSettings {
    // The media the file belongs to: a cut's range decides the frame and the duration. Callers of
    // the thumbnail cache leave it empty; the renderer sets it to the media it renders.
    Optional<Shared<media::Media>> media;
    // Position of the frame to take, in seconds (else the reader's default).
    Optional<float> time;
    // Width of the delivered picture; the height follows the source's aspect ratio.
    Optional<i32> width;
    // Deliver RGBA when the source has transparency.
    bool keepAlpha = false;
    // Composite a transparent source onto white and deliver RGB (wins over keepAlpha).
    bool flattenAlpha = false;
    // Thumbnail cache only: answer from the table when it holds the media, and store a local
    // render in it.
    bool useCache = false;
};

// Decodes compressed picture bytes into `out` as 8-bit RGB. False, with `failed` set, when they
// do not decode to exactly three channels; `duration` is left alone.
bool decodeThumbnailRgb(const void* bytes, std::size_t size, ThumbnailImage& out);
// How many times decodeThumbnailRgb ran on the calling thread: lets a caller show that no
// thumbnail is decoded on a thread that must stay responsive.
u64 thumbnailDecodesOnThisThread();
