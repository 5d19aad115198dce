#pragma once
// The size of a clip's picture in display orientation.

#include "util/types.h"

namespace clip {

struct ClipSize {
    u32 width = 0;
    u32 height = 0;

    bool operator==(const ClipSize&) const = default;
};

}  // namespace clip
