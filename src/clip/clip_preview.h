#pragma once
// The small preview a player layout or a dynamic drawing stores of itself: the clip's current
// picture rendered off-screen and encoded as JPEG.

#include <vector>

namespace clip {
class Clip;
}

namespace media_util {

inline constexpr int ClipPreviewWidth = 320;
inline constexpr int ClipPreviewHeight = 180;

// The clip drawn at 320 × 180 (whatever its own size) with the renderer of its workspace's host,
// as the bytes of a JPEG of quality 50. Empty when there is no renderer or nothing was drawn.
std::vector<char> renderClipThumbnailJpeg(clip::Clip& clip);

}  // namespace media_util
