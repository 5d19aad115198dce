#pragma once
// Resizing 8-bit RGBA pictures with FFmpeg's scaler, for callers that hold a picture in memory
// (team pictures, the colour keying pass, the colour selector).

#include <vector>

#include "util/types.h"

// Resizes the source into `destination`, which becomes destinationStride × destinationHeight
// bytes. False, with `destination` untouched, when a size is not positive, a stride is shorter
// than its row, or no scaler can be made for the sizes.
bool scaleRgba(const u8* source, i32 sourceStride, i32 sourceWidth, i32 sourceHeight, std::vector<u8>& destination,
               i32 destinationStride, i32 destinationWidth, i32 destinationHeight);
