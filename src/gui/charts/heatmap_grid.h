#pragma once
// The density picture of the pitch heatmap, computed on the processor: a grid of at most 256
// cells on its longer side, a disc-shaped kernel per point added on a logarithmic scale, the
// densest cell normalised to 1, and the cells coloured along a hue ramp.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

struct HeatmapGrid {
    u32 width = 0;
    u32 height = 0;
    // Row by row, first row first; 0 to 1 after normalisation.
    std::vector<float> cells;
    // The largest cell before normalisation (0 when no point reached the grid).
    float largest = 0.0f;

    float at(u32 column, u32 row) const { return cells[std::size_t{row} * width + column]; }
};

// Below this the kernel's base gives no positive exponential (and log2 of it is 0 or negative).
inline constexpr float MinHeatmapIntensity = 1.01f;
inline constexpr int HeatmapKernelSize = 20;

// Grid cells for a full pitch picture of that pixel size, in the pitch's own orientation.
GenericVec::Vec2<u32> heatmapGridSize(Vec2f pictureSize, bool vertical);

// The kernel of the intensity (clamped to MinHeatmapIntensity), row by row.
std::vector<float> heatmapKernel(float intensity);

// Adds every point inside the pitch (0 ≤ x ≤ width / height, 0 ≤ y ≤ 1) to the grid and
// normalises. Points outside are skipped.
HeatmapGrid computeHeatmapGrid(std::span<const Vec2f> points, u32 width, u32 height, float intensity);

// RGBA bytes of the grid: hue from colorMin's to colorMax's, alpha from 0.1 to 1 with the value.
std::vector<u8> heatmapPixels(const HeatmapGrid& grid, Vec4f colorMin, Vec4f colorMax);

// Hue 0 to 1 of the colour (0 for greys); HSV to RGB for hue 0 to 1.
float hueOf(Vec4f color);
Vec3f hsvToRgb(float hue, float saturation, float value);

}  // namespace gui
