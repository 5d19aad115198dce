#include "clip/frame_analysis/global_shift.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "clip/frame_analysis/halve_image.h"

namespace clip {

namespace {

struct PyramidLevel {
    int width = 0;
    int height = 0;
    std::vector<u8> pixels;  // rows `width` bytes apart
};

std::vector<PyramidLevel> buildPyramid(const u8* picture, int width, int height, int stride) {
    std::vector<PyramidLevel> levels(1);
    levels[0].width = width;
    levels[0].height = height;
    levels[0].pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const u8* row = picture + static_cast<std::ptrdiff_t>(y) * stride;
        std::copy(row, row + width, levels[0].pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    while (true) {
        const PyramidLevel& last = levels.back();
        const int nextWidth = last.width / 2;
        const int nextHeight = last.height / 2;
        if (std::min(nextWidth, nextHeight) <= 16) break;
        PyramidLevel next;
        next.width = nextWidth;
        next.height = nextHeight;
        next.pixels.resize(static_cast<std::size_t>(nextWidth) * nextHeight);
        halveImage(last.pixels.data(), last.width, last.height, next.pixels.data(), false);
        levels.push_back(std::move(next));
    }
    return levels;
}

// Mean of |previous(x, y) - current(x + dx, y + dy)| over the pixels both cover; the largest
// value when they do not overlap.
double meanDifference(const PyramidLevel& previous, const PyramidLevel& current, int dx, int dy) {
    const int w = previous.width;
    const int h = previous.height;
    const int x0 = std::max(0, -dx), x1 = std::min(w, w - dx);
    const int y0 = std::max(0, -dy), y1 = std::min(h, h - dy);
    if (x1 <= x0 || y1 <= y0) return std::numeric_limits<double>::max();
    u64 sum = 0;
    for (int y = y0; y < y1; ++y) {
        const u8* p = previous.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
        const u8* c = current.pixels.data() + static_cast<std::ptrdiff_t>(y + dy) * w + dx;
        u32 rowSum = 0;
        for (int x = x0; x < x1; ++x) rowSum += static_cast<u32>(std::abs(int(p[x]) - int(c[x])));
        sum += rowSum;
    }
    return static_cast<double>(sum) / (static_cast<double>(x1 - x0) * (y1 - y0));
}

std::pair<int, int> bestAround(const PyramidLevel& previous, const PyramidLevel& current, int cx, int cy, int radius) {
    std::pair<int, int> best{cx, cy};
    double bestCost = std::numeric_limits<double>::max();
    for (int dy = cy - radius; dy <= cy + radius; ++dy) {
        for (int dx = cx - radius; dx <= cx + radius; ++dx) {
            const double cost = meanDifference(previous, current, dx, dy);
            // Ties keep the first found, scanning from the top left.
            if (cost < bestCost) {
                bestCost = cost;
                best = {dx, dy};
            }
        }
    }
    return best;
}

}  // namespace

std::pair<int, int> estimateGlobalShift(const u8* previous, const u8* current, int width, int height, int stride) {
    if (width <= 0 || height <= 0) return {0, 0};
    const std::vector<PyramidLevel> prev = buildPyramid(previous, width, height, stride);
    const std::vector<PyramidLevel> cur = buildPyramid(current, width, height, stride);
    std::size_t level = prev.size() - 1;
    std::pair<int, int> shift = bestAround(prev[level], cur[level], 0, 0, 8);
    while (level > 0) {
        --level;
        shift = bestAround(prev[level], cur[level], shift.first * 2, shift.second * 2, 1);
    }
    return shift;
}

}  // namespace clip
