#pragma once
// The splash logo's arithmetic, apart from its drawing: the zoom-in and the shader clock shared by
// every logo of a run, the snow season, the flakes' drift, the lean toward the mouse and the
// resolution the picture is rendered at. The first logo plays the zoom; later ones start where it
// stopped (near 0).

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace app {

struct SplashZoom {
    float zoom = 1.0f;

    // One tick of a logo whose timer has now yielded `tickCount` ticks: each shrinks the zoom a
    // little faster than the one before. The factor would turn negative after about 1667 ticks
    // of one logo and then flip the sign and grow without bound; the zoom stays at 0 instead.
    void decay(u32 tickCount) {
        zoom *= 1.0f - 0.0006f * static_cast<float>(tickCount);
        if (!(zoom > 0.0f)) zoom = 0.0f;
    }
};

// The shader's clock, advanced by every logo tick.
struct SplashClock {
    static constexpr float Step = 0.016f;
    static constexpr float Period = 1800.0f;
    float time = 0.0f;

    // Kept within one period: the shader only sees the time modulo the period anyway, and a
    // float that grew for days would stop moving by steps this small.
    void advance() {
        time += Step;
        if (time >= Period) time -= Period;
    }
    float shaderTime(bool animationsDisabled) const { return animationsDisabled ? 0.0f : std::fmod(time, Period); }
};

// What all logos of the process share for the whole run.
struct SplashRunState {
    SplashZoom zoom;
    SplashClock clock;
    // The start-up sound goes with the zoom-in, once per run.
    bool startupSoundPlayed = false;
};

inline SplashRunState& splashRunState() {
    static SplashRunState state;
    return state;
}

// Snow falls from 20 to 31 December (month 1..12).
constexpr bool isSnowSeason(int month, int day) { return month == 12 && day >= 20 && day <= 31; }

// A snowflake in logo units: the picture spans x from 0 to its aspect ratio and y from 0 (top) to 1.
struct SplashFlake {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float angle = 0.0f;
    float spin = 0.0f;
    float size = 0.0f;
};

// One step of the snow over a logo `aspect` units wide. `random` is the C library's rand() in the
// program and a fixed sequence in tests: with one chance in three a flake is added at the top,
// then every flake (the new one too) moves and turns, and those that left the picture go.
template <class Random>
void stepSnow(std::vector<SplashFlake>& flakes, float aspect, Random&& random) {
    if (random() % 3 == 0) {
        SplashFlake f;
        f.angle = static_cast<float>(random() % 1000) * 0.01f;
        f.spin = static_cast<float>(random() % 30 - 15) * 0.001f;
        f.x = static_cast<float>(random() % 1000) / 1000.0f * aspect;
        f.size = static_cast<float>(random() % 30) * 0.001f + 0.01f;
        f.y = -3.0f * f.size;
        f.vx = static_cast<float>(random() % 30 - 15) * 0.00005f;
        f.vy = static_cast<float>(random() % 100) * 0.00002f + 0.001f;
        flakes.push_back(f);
    }
    std::erase_if(flakes, [aspect](SplashFlake& f) {
        f.angle += f.spin;
        f.x += f.vx;
        f.y += f.vy;
        const float margin = 3.0f * f.size;
        return f.x < -margin || f.x > aspect + margin || f.y > 1.0f + margin;
    });
}

// The snow decision of a logo: made on its first tick from the local date, then kept.
struct SplashSnow {
    static constexpr int WarmUpSteps = 500;
    bool decided = false;
    bool enabled = false;

    // True only on the call that turns the snow on (the caller then runs the warm-up steps).
    bool decide(int month, int day) {
        if (decided) return false;
        decided = true;
        enabled = isSnowSeason(month, day);
        return enabled;
    }
};

// The picture leans a little toward the mouse: each render moves the shift 3.5 % of the way to
// the target that the mouse position in the window gives, (-0.1, -1/15) in the top-left corner,
// 0 in the centre. A window without a size gives no target and leaves the shift as it is (a
// division by zero would make it not-a-number for good).
inline Vec2f easeMouseShift(Vec2f shift, Vec2f mouse, Vec2f windowSize) {
    if (!(windowSize.x > 0.0f) || !(windowSize.y > 0.0f)) return shift;
    const Vec2f target{(2.0f * mouse.x / windowSize.x - 1.0f) / 10.0f, (2.0f * mouse.y / windowSize.y - 1.0f) / 15.0f};
    return {0.035f * target.x + 0.965f * shift.x, 0.035f * target.y + 0.965f * shift.y};
}

// Pictures below 4 pixels or from 8192 pixels on a side are not rendered.
constexpr bool isSplashRenderable(float widthPx, float heightPx) {
    return widthPx >= 4.0f && heightPx >= 4.0f && widthPx < 8192.0f && heightPx < 8192.0f;
}

// The picture is rendered at 1/d of the image's pixels: tall windows and power-save mode halve it.
constexpr u32 splashResolutionDivisor(i32 drawableHeight, bool powersave) {
    if (drawableHeight > 1200) return powersave ? 4 : 2;
    return powersave ? 2 : 1;
}

}  // namespace app
