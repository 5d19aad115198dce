#pragma once
// The snapping grid the transform editor shows while a strip's picture is dragged: `rows`
// horizontal and `columns` vertical lines over the montage picture (x 0..aspect, y 0..1), circles
// at the centre and the corners, the centre line and the right edge, in translucent white.

#include <vector>

#include "util/types.h"

namespace assembling {

class StripShaderPrograms;

// The grid's vertices as line segments, two floats per point.
std::vector<float> snapGridVertices(u32 columns, u32 rows, float aspect);
// Draws with the current matrix; the buffer is rebuilt only for a new column or row count.
void drawSnapGrid(StripShaderPrograms& programs, u32 columns, u32 rows, float aspect);

}  // namespace assembling
