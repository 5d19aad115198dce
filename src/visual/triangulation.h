#pragma once
// Ear-clipping triangulation of a polygon with holes (the published earcut algorithm: linked vertex
// rings, hole bridging, a z-order hash above 80 points, three passes for degenerate input), in
// single precision with 16-bit indices. Polygon fills and the canvas's shapes use it.

#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace visual {

// The most points all rings together may have: every index must fit in 16 bits.
inline constexpr std::size_t MaxTriangulatedPoints = 65535;

// Ring 0 is the outer boundary, every further ring a hole; a point's index is its position in the
// concatenation of all rings. Rings need no particular orientation and no repeated closing point.
// Returns three indices per triangle, all triangles sharing one orientation. Empty when no triangle
// results: an outer ring of fewer than three points, NaN or infinite coordinates, or more than
// MaxTriangulatedPoints points in all rings (refused rather than wrapping the indices).
std::vector<u16> triangulateRings(const std::vector<std::vector<Vec2f>>& rings);

}  // namespace visual
