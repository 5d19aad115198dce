#pragma once

#include "util/types.h"

// The blend functions of the renderer's blend stack (source factor, destination factor).
enum class BlendMode : i32 {
    Alpha = 0,          // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    Additive = 1,       // SRC_ALPHA, ONE
    Premultiplied = 2,  // ONE, ONE_MINUS_SRC_ALPHA
    Multiply = 3,       // ZERO, SRC_COLOR
    Replace = 4,        // ONE, ZERO
};
