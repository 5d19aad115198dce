#pragma once
// What a timeline reads of its clip, locked from a weak reference for each call. Kept in one unit
// so that the timeline's headers do not pull the clip's in.

#include <optional>

#include "util/types.h"

namespace clip {
class Clip;
}

namespace timeline_clip {

// The numbers a view takes from a live clip; none when the clip has expired.
struct Timing {
    u32 currentFrame = 0;
    u32 frameCount = 0;
    float fps = 30.0f;
};

std::optional<Timing> timing(const Weak<clip::Clip>& clip);
// Moves a live clip to the frame (decoded later); false when the clip has expired.
bool seek(const Weak<clip::Clip>& clip, u32 frame);

}  // namespace timeline_clip
