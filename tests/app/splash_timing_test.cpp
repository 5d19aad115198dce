// The splash logo's zoom-in over the first ticks of a run and its snow dates.

#include <gtest/gtest.h>

#include "app/shell/splash_timing.h"

namespace {

TEST(SplashTiming, ZoomDecaysOverTheFirstSecondsAndStaysNearZero) {
    app::SplashZoom z;
    struct Step {
        u32 ticks;
        float expected, tolerance;
    };
    for (const Step s : {Step{30, 0.755f, 0.005f}, Step{60, 0.33f, 0.01f}, Step{100, 0.045f, 0.005f}}) {
        while (z.ticks < s.ticks) z.tick();
        EXPECT_NEAR(z.zoom, s.expected, s.tolerance) << s.ticks;
    }
    while (z.ticks < 150) z.tick();
    EXPECT_LT(z.zoom, 0.001f);
    // Past the point where the factor would turn negative the zoom stays at 0, never flips sign.
    while (z.ticks < 3000) z.tick();
    EXPECT_GE(z.zoom, 0.0f);
    EXPECT_LT(z.zoom, 0.001f);
}

TEST(SplashTiming, SnowFromTheTwentiethToTheLastOfDecember) {
    EXPECT_FALSE(app::isSnowSeason(12, 19));
    EXPECT_TRUE(app::isSnowSeason(12, 20));
    EXPECT_TRUE(app::isSnowSeason(12, 31));
    EXPECT_FALSE(app::isSnowSeason(1, 1));
    EXPECT_FALSE(app::isSnowSeason(11, 25));
}

}  // namespace
