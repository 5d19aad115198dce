#pragma once
// Triangulated stroke of an open polyline.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"

namespace vec {

// Triangle list (three points per triangle) covering a stroke of the given width along the
// polyline, half the width on each side: a band per segment with butt ends, and a bevel filling
// the outer side of every bend. Repeated points are skipped; fewer than two distinct points give
// an empty list.
std::vector<Vec2f> strokePolyline(std::span<const Vec2f> points, float width);

// Triangle list of a stroke along a closed outline (the last point joined back to the first),
// half the width on each side: a band per edge and a disc of `roundSegments` triangles at every
// corner, so that the joins are round. Repeated points are skipped; fewer than two distinct
// points or a width that is not above 0 give an empty list.
std::vector<Vec2f> strokeClosedPolyline(std::span<const Vec2f> points, float width, int roundSegments = 12);

}  // namespace vec
