#pragma once
// How element attributes turn a number into the integer a setter takes.

#include <algorithm>
#include <cmath>

#include "util/types.h"

namespace gui {

// A number truncated toward zero, kept in the range of a 32-bit integer.
inline i32 clampedIntegerPart(float value) {
    constexpr float Limit = 2.0e9f;
    return static_cast<i32>(std::trunc(std::clamp(value, -Limit, Limit)));
}

}  // namespace gui
