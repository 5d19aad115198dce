#pragma once
// What a background blur works on, worked out before any GL call: the region of the current
// render target in its pixels, and the size of the reduced buffers the two passes run in. The
// larger the radius, the smaller the buffers (down to an eighth per side), since a wide blur
// loses nothing at a lower resolution.

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace gui {

struct BlurRequest {
    // Logical units of the window.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Logical units, 1 to 255.
    u32 radius = 0;
    // Keys the buffer cache only (usually the widget).
    const void* owner = nullptr;
};

struct BlurPlan {
    // The region in pixels of the render target, rows from the top of the content, cut to the
    // target.
    i32 x = 0;
    i32 y = 0;
    i32 width = 0;
    i32 height = 0;
    // The region's logical size (after cutting), which the blur steps are measured in.
    Vec2f logicalSize{};
    GenericVec::Vec2<u32> bufferSize{};
};

// 1 for radius 1, 2 up to 5, 3 up to 9, 4 up to 31, 8 from 32.
u32 blurReduction(u32 radius);

// None when there is nothing to blur: a radius outside 1..255, a region smaller than 8 × 8 units
// inside the target, or reduced buffers of 3 pixels or less on a side. The target's top-left
// corner sits at the logical offset; the scale turns units into its pixels.
Optional<BlurPlan> planBlur(const BlurRequest& request, float scale, Vec2f targetOffset,
                            GenericVec::Vec2<u32> targetPixels);

}  // namespace gui
