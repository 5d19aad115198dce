#pragma once
// The splash logo's zoom-in and snow season, apart from its drawing. The zoom is shared by every
// logo of a run: the first logo plays it, later ones start where it stopped (near 0).

#include "util/types.h"

namespace app {

struct SplashZoom {
    float zoom = 1.0f;
    // Ticks yielded so far; each one shrinks the zoom a little faster than the one before.
    u32 ticks = 0;

    void tick() {
        ++ticks;
        zoom *= 1.0f - 0.0006f * static_cast<float>(ticks);
        if (zoom < 0.0f) zoom = 0.0f;
    }
};

// Snow falls from 20 to 31 December (month 1..12).
constexpr bool isSnowSeason(int month, int day) { return month == 12 && day >= 20 && day <= 31; }

}  // namespace app
