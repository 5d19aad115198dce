#include "gui/charts/pitch_zones.h"

#include <algorithm>
#include <cmath>

namespace gui {

std::vector<float> completeDividers(std::vector<float> dividers) {
    std::erase_if(dividers, [](float v) { return !std::isfinite(v); });
    std::sort(dividers.begin(), dividers.end());
    if (dividers.empty() || std::abs(dividers.front()) > 0.001f) dividers.insert(dividers.begin(), 0.0f);
    if (std::abs(dividers.back() - 1.0f) > 0.001f) dividers.push_back(1.0f);
    return dividers;
}

Vec4f ZoneGrid::zoneRect(u32 column, u32 row) const {
    const float x0 = columns[column];
    const float y0 = rows[row];
    return {x0, y0, columns[column + 1] - x0, rows[row + 1] - y0};
}

namespace {

bool inSpan(float v, float start, float end, bool last) { return v >= start && (v < end || (last && v <= end)); }

}  // namespace

bool ZoneGrid::contains(u32 column, u32 row, Vec2f f) const {
    return inSpan(f.x, columns[column], columns[column + 1], column + 1 == columnCount()) &&
           inSpan(f.y, rows[row], rows[row + 1], row + 1 == rowCount());
}

std::vector<u64> ZoneGrid::count(std::span<const Vec2f> pitchPoints, float aspect) const {
    const u32 nc = columnCount(), nr = rowCount();
    std::vector<u64> counts(std::size_t{nc} * nr, 0);
    for (const Vec2f p : pitchPoints) {
        const Vec2f f{p.x / aspect, p.y};
        for (u32 r = 0; r < nr; ++r) {
            for (u32 c = 0; c < nc; ++c) {
                if (contains(c, r, f)) ++counts[std::size_t{r} * nc + c];
            }
        }
    }
    return counts;
}

}  // namespace gui
