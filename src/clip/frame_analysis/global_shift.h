#pragma once
// The global shift between two frames: how far the whole picture moved, which camera pans cause
// and hard cuts do not explain. The cut detection compensates camera motion with it.

#include <utility>

#include "util/types.h"

namespace clip {

// (dx, dy) in whole pixels such that the current picture moved by (-dx, -dy) lines up with the
// previous one. Both are 8-bit grey pictures of width × height with rows `stride` bytes apart.
// Coarse to fine over a pyramid of halvings (while the smaller side stays above 16 pixels at the
// next level): ±8 pixels at the coarsest level, then ±1 around the doubled estimate at each finer
// level, by the smallest mean absolute difference over the overlapping pixels (the plain sum
// would favour large shifts, whose overlap is smaller).
std::pair<int, int> estimateGlobalShift(const u8* previous, const u8* current, int width, int height, int stride);

}  // namespace clip
