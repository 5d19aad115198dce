#pragma once
// Named easing curves: a normalised progress t (0 at the start of a transition, 1 at its end)
// mapped to an eased progress. Timers and keyframes store the kind; documents carry the names.
// Stateless and callable from any thread.

#include "util/types.h"

namespace gui {

enum class Easing : u32 {
    Linear = 0,
    InOutQuad = 1,
    InOutQuart = 2,
    OutQuad = 3,
    OutCubic = 4,
    OutQuint = 5,
    InQuad = 6,
    InElastic = 7,
    OutElastic = 8,
    OutBack = 9,
    InBack = 10,
};

// The eased value of t in single precision. t is not clamped; a kind above 10 gives 0.
float ease(Easing kind, float t);

// "linear", "in_out_quad" ... "in_back"; the empty string for a kind above 10.
const char* easingName(Easing kind);

// The curve whose name equals the text exactly (case-sensitive); linear for anything else.
Easing parseEasing(const char* name);

}  // namespace gui
