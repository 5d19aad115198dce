#pragma once
// The zone grid of the pitch zones view as arithmetic: divider lists made complete and sorted,
// zone rectangles in fractions of the pitch, and points counted per zone.
//
// Zones are half-open, [start, end) on both axes, except that the last row and the last column
// also take their far edge: every point on the pitch lies in exactly one zone, so a point on a
// divider is counted once, in the zone that starts there.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

// Sorted ascending, with 0 put in front and 1 appended unless the ends lie within 0.001 of them.
// An empty list gives [0, 1].
std::vector<float> completeDividers(std::vector<float> dividers);

struct ZoneGrid {
    std::vector<float> rows;
    std::vector<float> columns;

    u32 columnCount() const { return columns.size() < 2 ? 0 : static_cast<u32>(columns.size() - 1); }
    u32 rowCount() const { return rows.size() < 2 ? 0 : static_cast<u32>(rows.size() - 1); }
    // (x0, y0, width, height) in fractions of the pitch.
    Vec4f zoneRect(u32 column, u32 row) const;
    // Whether the point, in fractions of the pitch's width and height, lies in the zone.
    bool contains(u32 column, u32 row, Vec2f fraction) const;
    // Row-major counts (rows outer, columns inner) of the points, given in pitch coordinates.
    std::vector<u64> count(std::span<const Vec2f> pitchPoints, float aspect) const;
};

}  // namespace gui
