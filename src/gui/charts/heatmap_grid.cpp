// Kernel density on the heatmap grid and its colour ramp.

#include "gui/charts/heatmap_grid.h"

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

// Monotonic linear interpolation that hits b exactly at t = 1.
template <class T>
T lerpExact(T a, T b, T t) {
    if (t == T(1)) return b;
    return a + (b - a) * t;
}

}  // namespace

GenericVec::Vec2<u32> heatmapGridSize(Vec2f pictureSize, bool vertical) {
    auto multipleOf8 = [](float v) -> u32 {
        if (!(v >= 8.0f)) return 0;
        const double whole = std::min(std::trunc(static_cast<double>(v)), 1.0e9);
        return static_cast<u32>(whole) / 8 * 8;
    };
    const u32 pw = multipleOf8(pictureSize.x);
    const u32 ph = multipleOf8(pictureSize.y);
    const u32 texW = vertical ? ph : pw;
    const u32 texH = vertical ? pw : ph;
    const u32 longer = std::max(texW, texH);
    if (longer == 0) return {0, 0};
    return {static_cast<u32>(u64{256} * texW / longer), static_cast<u32>(u64{256} * texH / longer)};
}

std::vector<float> heatmapKernel(float intensity) {
    const double base = std::max(intensity, MinHeatmapIntensity);
    std::vector<float> kernel(HeatmapKernelSize * HeatmapKernelSize);
    for (int i = 0; i < HeatmapKernelSize; ++i) {
        for (int j = 0; j < HeatmapKernelSize; ++j) {
            const double di = i + 0.5 - 10.0, dj = j + 0.5 - 10.0;
            const double v = std::max(0.0, 1.0 - (di * di + dj * dj) / 100.0);
            kernel[i * HeatmapKernelSize + j] = static_cast<float>(std::pow(base, v) - 1.0);
        }
    }
    return kernel;
}

HeatmapGrid computeHeatmapGrid(std::span<const Vec2f> points, u32 width, u32 height, float intensity) {
    HeatmapGrid grid{width, height, std::vector<float>(std::size_t{width} * height, 0.0f), 0.0f};
    if (width == 0 || height == 0) return grid;
    const float base = std::max(intensity, MinHeatmapIntensity);
    const std::vector<float> kernel = heatmapKernel(base);
    const float maxX = static_cast<float>(width) / static_cast<float>(height);
    for (const Vec2f p : points) {
        // The real coordinates decide: a point a little left of the pitch is outside it.
        if (!(p.x >= 0.0f && p.x <= maxX && p.y >= 0.0f && p.y <= 1.0f)) continue;
        const i64 top = static_cast<i64>(std::trunc(p.y * static_cast<float>(height) - 10.0f));
        const i64 left = static_cast<i64>(std::trunc(p.x * static_cast<float>(height) - 10.0f));
        for (i64 i = 0; i < HeatmapKernelSize; ++i) {
            const i64 row = top + i;
            if (row < 0 || row >= height) continue;
            for (i64 j = 0; j < HeatmapKernelSize; ++j) {
                const i64 column = left + j;
                if (column < 0 || column >= width) continue;
                grid.cells[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column)] +=
                    kernel[i * HeatmapKernelSize + j];
            }
        }
    }
    const float logBase = std::log2(base);
    float largest = 0.0f;
    for (float& c : grid.cells) {
        c = std::log2(1.0f + c) / logBase;
        largest = std::max(largest, c);
    }
    grid.largest = largest;
    if (largest > 0.0f) {
        for (float& c : grid.cells) c /= largest;
    }
    return grid;
}

float hueOf(Vec4f color) {
    const float r = color.x, g = color.y, b = color.z;
    const float mx = std::max({r, g, b});
    const float chroma = mx - std::min({r, g, b});
    if (chroma < 0.00001f) return 0.0f;
    float h;
    if (mx == r)
        h = std::fmod((g - b) / chroma, 6.0f);
    else if (mx == g)
        h = (b - r) / chroma + 2.0f;
    else
        h = (r - g) / chroma + 4.0f;
    h /= 6.0f;
    return h < 0.0f ? h + 1.0f : h;
}

Vec3f hsvToRgb(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    Vec3f rgb;
    switch (static_cast<int>(h) % 6) {
        case 0: rgb = {c, x, 0}; break;
        case 1: rgb = {x, c, 0}; break;
        case 2: rgb = {0, c, x}; break;
        case 3: rgb = {0, x, c}; break;
        case 4: rgb = {x, 0, c}; break;
        default: rgb = {c, 0, x}; break;
    }
    return {rgb.x + m, rgb.y + m, rgb.z + m};
}

std::vector<u8> heatmapPixels(const HeatmapGrid& grid, Vec4f colorMin, Vec4f colorMax) {
    const float hueMin = hueOf(colorMin), hueMax = hueOf(colorMax);
    auto byte = [](double v) { return static_cast<u8>(std::clamp(v, 0.0, 1.0) * 255.0); };
    std::vector<u8> pixels(grid.cells.size() * 4);
    for (std::size_t k = 0; k < grid.cells.size(); ++k) {
        const float t = grid.cells[k];
        const Vec3f rgb = hsvToRgb(lerpExact(hueMin, hueMax, std::min(t, 1.0f)), 1.0f, 1.0f);
        const double alpha = lerpExact(0.1, 1.0, static_cast<double>(t));
        pixels[k * 4 + 0] = byte(rgb.x);
        pixels[k * 4 + 1] = byte(rgb.y);
        pixels[k * 4 + 2] = byte(rgb.z);
        pixels[k * 4 + 3] = byte(alpha);
    }
    return pixels;
}

}  // namespace gui
