#pragma once
// The noise verdict of a colour keying mask. The mask is reduced to 100 × 100 pixels and the red
// differences of horizontal neighbours are summed: a mask that flickers between key and no key
// from pixel to pixel (a key colour too close to the players' or the crowd's) sums high. The
// fixed reduction keeps the threshold independent of the video size.

#include <vector>

#include "util/types.h"

namespace dynamic_drawing {

inline constexpr i32 kKeyingNoiseSide = 100;
inline constexpr u64 kKeyingNoiseLimit = 160000;

// The sum over the 100 rows of a 100 × 100 RGBA image (400-byte rows) of |red(x) - red(x + 1)|.
u64 keyingNoiseSum(const std::vector<u8>& reducedRgba);

// True (clean) when the RGBA mask reduced to 100 × 100 sums below the limit; also true when
// the mask cannot be reduced.
bool keyingMaskIsClean(const u8* rgba, i32 stride, i32 width, i32 height);

}  // namespace dynamic_drawing
