#pragma once
// One rasterised glyph: its coverage bitmap and where it sits relative to the pen.

#include <vector>

#include "util/types.h"

struct Glyph {
    // The bitmap's width and rows.
    i32 width = 0;
    i32 height = 0;
    // width x height bytes, row after row; 0 transparent to 255 opaque.
    std::vector<u8> coverage;
    // Pixels from the pen position to the bitmap's left edge, and from the baseline up to its
    // top row.
    i32 left = 0;
    i32 top = 0;
};
