// Compiled with OpenMP (see src/clip/CMakeLists.txt); no other unit of the library is.
#include "clip/frame_analysis/halve_image.h"

#include <omp.h>

namespace clip {

namespace {

void halveRows(const u8* source, int width, u8* destination, int halfWidth, int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
        const u8* top = source + static_cast<std::ptrdiff_t>(2 * y) * width;
        const u8* bottom = top + width;
        u8* out = destination + static_cast<std::ptrdiff_t>(y) * halfWidth;
        for (int x = 0; x < halfWidth; ++x) {
            const int sum = top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1];
            out[x] = static_cast<u8>(sum >> 2);
        }
    }
}

}  // namespace

void halveImage(const u8* source, int width, int height, u8* destination, bool parallel) {
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    if (halfWidth <= 0 || halfHeight <= 0) return;
#pragma omp parallel if (parallel)
    {
        // Contiguous blocks of rows: the first (rows mod threads) threads take one row more.
        const int threads = omp_get_num_threads();
        const int thread = omp_get_thread_num();
        const int base = halfHeight / threads;
        const int extra = halfHeight % threads;
        const int first = thread * base + (thread < extra ? thread : extra);
        const int count = base + (thread < extra ? 1 : 0);
        halveRows(source, width, destination, halfWidth, first, first + count);
    }
}

}  // namespace clip
