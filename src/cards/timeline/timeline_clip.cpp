#include "cards/timeline/timeline_clip.h"

#include <algorithm>

#include "clip/clip.h"

namespace timeline_clip {

std::optional<Timing> timing(const Weak<clip::Clip>& clip) {
    Shared<clip::Clip> live = clip.lock();
    if (!live) return std::nullopt;
    // Negative counts and positions of a clip that knows none yet read as 0.
    return Timing{static_cast<u32>(std::max(live->currentFrame(), 0)),
                  static_cast<u32>(std::max(live->frameCount(), 0)), live->fps()};
}

bool seek(const Weak<clip::Clip>& clip, u32 frame) {
    Shared<clip::Clip> live = clip.lock();
    if (!live) return false;
    live->seekFrame(static_cast<int>(std::min<u32>(frame, 0x7fffffffu)));
    return true;
}

}  // namespace timeline_clip
