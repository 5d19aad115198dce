#pragma once
// The accent rectangle's slide from one category button to another: where it is, how large and
// how dark the target button's icon is at each eased step.

#include "util/math/generic_vec.h"

namespace app {

struct HighlightFrame {
    Vec2f position;
    Vec2f dimensions;
    // Factor of the target button's icon colour: 1 at the start, 0 (black over the accent) at the end.
    float iconShade = 1.0f;
};

// The frame at eased progress t (0 at `start`, 1 at `target`). The rectangle stretches towards
// the target while it travels and is a square button side at both ends.
HighlightFrame highlightFrame(Vec2f start, Vec2f target, float t);

}  // namespace app
