#pragma once
// The uniform values of the GUI shapes, worked out apart from GL so that their rules (radius
// limits, the UI scale) can be checked without a context.

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

// The corner radius cut to half the smaller side; never negative.
float effectiveRadius(Vec2f size, float radius);

struct RoundedRectUniforms {
    // Pixels: the size times the scale.
    Vec2f dimensions{};
    float radius = 0.0f;
    float borderWidth = 0.0f;
    Vec4f borderColor{};
};

// For a rectangle of `size` logical units drawn at `scale` pixels per unit (1 when unscaled). The
// radius is limited on the unscaled size. A plain rectangle passes a border width of 0 and a
// transparent border colour, so that no border of an earlier draw shows.
RoundedRectUniforms roundedRectUniforms(Vec2f size, float radius, float scale, float borderWidth = 0.0f,
                                        Vec4f borderColor = {});

// The progress shape's corner radius: half its smaller side, at most 32.
float progressBarRadius(Vec2f size);

}  // namespace gui
