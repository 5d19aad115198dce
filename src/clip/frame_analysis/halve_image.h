#pragma once
// Halving an 8-bit grey picture: the step of the image pyramids that shift estimates are made on.

#include "util/types.h"

namespace clip {

// Writes a picture of (width / 2) × (height / 2) pixels (remainders dropped) into `destination`,
// each pixel the mean of the 2 × 2 source pixels it covers, rounded down. The source rows are
// `width` bytes apart, the destination rows width / 2. With `parallel` the destination rows are
// split into contiguous blocks over the OpenMP threads; without it one thread does them all.
void halveImage(const u8* source, int width, int height, u8* destination, bool parallel);

}  // namespace clip
