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

}  // namespace vec
