#include "dynamic_drawing/scene/keying_noise.h"

#include <cstdlib>

#include "encoding/picture/scale_rgba.h"

namespace dynamic_drawing {

u64 keyingNoiseSum(const std::vector<u8>& reducedRgba) {
    constexpr i32 stride = kKeyingNoiseSide * 4;
    u64 sum = 0;
    for (i32 y = 0; y < kKeyingNoiseSide; ++y) {
        const u8* row = reducedRgba.data() + static_cast<std::size_t>(y * stride);
        for (i32 x = 0; x + 1 < kKeyingNoiseSide; ++x) sum += static_cast<u64>(std::abs(row[x * 4] - row[x * 4 + 4]));
    }
    return sum;
}

bool keyingMaskIsClean(const u8* rgba, i32 stride, i32 width, i32 height) {
    std::vector<u8> reduced;
    if (!scaleRgba(rgba, stride, width, height, reduced, kKeyingNoiseSide * 4, kKeyingNoiseSide, kKeyingNoiseSide))
        return true;
    return keyingNoiseSum(reduced) < kKeyingNoiseLimit;
}

}  // namespace dynamic_drawing
