// The splash logo's arithmetic: the zoom-in over the first ticks of a run, the shader clock, the
// snow dates and decision, the flakes' drift with a scripted dice, the lean toward the mouse and
// the render resolution.

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "app/shell/splash_timing.h"

namespace {

using app::SplashFlake;

// Hands out the scripted rolls in order, then 1 (no new flake) for ever.
class ScriptedDice {
public:
    ScriptedDice(std::initializer_list<int> rolls) : rolls_(rolls) {}
    int operator()() {
        if (rolls_.empty()) return 1;
        const int roll = rolls_.front();
        rolls_.pop_front();
        return roll;
    }
    bool used() const { return rolls_.empty(); }

private:
    std::deque<int> rolls_;
};

// The C library's classic generator, the same sequence on every platform.
struct Lcg {
    unsigned state = 12345;
    int operator()() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state / 65536u) % 32768u);
    }
};

TEST(SplashTiming, ZoomDecaysOverTheFirstSecondsAndStaysNearZero) {
    app::SplashZoom z;
    u32 ticks = 0;
    struct Step {
        u32 ticks;
        float expected, tolerance;
    };
    for (const Step s : {Step{30, 0.755f, 0.005f}, Step{60, 0.33f, 0.01f}, Step{100, 0.045f, 0.005f}}) {
        while (ticks < s.ticks) z.decay(++ticks);
        EXPECT_NEAR(z.zoom, s.expected, s.tolerance) << s.ticks;
    }
    while (ticks < 150) z.decay(++ticks);
    EXPECT_LT(z.zoom, 0.001f);
    // Past the point where the factor turns negative the zoom stays at 0: it never flips sign and
    // never grows again, however long the first logo runs.
    while (ticks < 5000) {
        z.decay(++ticks);
        ASSERT_GE(z.zoom, 0.0f) << ticks;
        ASSERT_LT(z.zoom, 0.001f) << ticks;
    }
    // A logo made later counts its own ticks from 1 and shows no zoom-in.
    for (u32 n = 1; n <= 60; ++n) z.decay(n);
    EXPECT_LT(z.zoom, 0.001f);
}

TEST(SplashTiming, ClockStaysWithinItsPeriodAndIsStillWithoutAnimations) {
    app::SplashClock clock;
    for (int i = 0; i < 100; ++i) clock.advance();
    EXPECT_NEAR(clock.time, 1.6f, 1e-4f);
    EXPECT_NEAR(clock.shaderTime(false), 1.6f, 1e-4f);
    EXPECT_EQ(clock.shaderTime(true), 0.0f);

    clock.time = app::SplashClock::Period - 0.01f;
    clock.advance();
    EXPECT_NEAR(clock.time, 0.006f, 1e-3f);
    // A week of ticks still moves the clock by whole steps.
    clock.time = 1799.0f;
    const float before = clock.time;
    clock.advance();
    EXPECT_NEAR(clock.time - before, app::SplashClock::Step, 1e-3f);
}

TEST(SplashTiming, SnowFromTheTwentiethToTheLastOfDecember) {
    struct Day {
        int month, day;
        bool snow;
    };
    for (const Day d : {Day{12, 19, false}, Day{12, 20, true}, Day{12, 24, true}, Day{12, 31, true}, Day{1, 1, false},
                        Day{11, 25, false}, Day{1, 20, false}}) {
        EXPECT_EQ(app::isSnowSeason(d.month, d.day), d.snow) << d.month << "-" << d.day;
    }
}

TEST(SplashTiming, SnowIsDecidedOnceAndKept) {
    app::SplashSnow snowing;
    EXPECT_TRUE(snowing.decide(12, 24));
    // Midnight passes into the new year: the logo keeps snowing, and no second warm-up is asked.
    EXPECT_FALSE(snowing.decide(1, 1));
    EXPECT_TRUE(snowing.enabled);

    app::SplashSnow dry;
    EXPECT_FALSE(dry.decide(12, 19));
    EXPECT_TRUE(dry.decided);
    EXPECT_FALSE(dry.decide(12, 20));
    EXPECT_FALSE(dry.enabled);
}

TEST(SplashTiming, NewFlakeTakesItsFieldsFromTheRollsInOrderAndMovesAtOnce) {
    std::vector<SplashFlake> flakes;
    // 0: add; angle 250, spin 20, x 500, size 10, vx 25, vy 50.
    ScriptedDice dice{0, 250, 20, 500, 10, 25, 50};
    app::stepSnow(flakes, 2.0f, dice);
    ASSERT_TRUE(dice.used());
    ASSERT_EQ(flakes.size(), 1u);
    const SplashFlake& f = flakes[0];
    EXPECT_FLOAT_EQ(f.size, 0.02f);
    EXPECT_FLOAT_EQ(f.spin, 0.005f);
    EXPECT_FLOAT_EQ(f.vx, 0.0005f);
    EXPECT_FLOAT_EQ(f.vy, 0.002f);
    // Placed above the top edge by three sizes, then already moved by one step.
    EXPECT_FLOAT_EQ(f.angle, 2.5f + 0.005f);
    EXPECT_FLOAT_EQ(f.x, 1.0f + 0.0005f);
    EXPECT_FLOAT_EQ(f.y, -0.06f + 0.002f);

    // A roll that is not a multiple of three adds nothing; the flake moves on.
    ScriptedDice none{4};
    app::stepSnow(flakes, 2.0f, none);
    ASSERT_EQ(flakes.size(), 1u);
    EXPECT_FLOAT_EQ(flakes[0].y, -0.06f + 0.004f);
}

TEST(SplashTiming, FlakesLeavingThePictureGoWhileTheOthersKeepTheirOrder) {
    const float aspect = 1.5f;
    const float s = 0.02f;  // margin 0.06
    auto flake = [s](float x, float y, float vx, float vy) { return SplashFlake{x, y, vx, vy, 0.0f, 0.0f, s}; };
    struct Case {
        const char* name;
        SplashFlake flake;
        bool kept;
    };
    const Case cases[] = {
        {"inside", flake(0.7f, 0.5f, 0.0f, 0.001f), true},
        {"just above the top, falling in", flake(0.7f, -0.06f, 0.0f, 0.001f), true},
        {"past the bottom margin", flake(0.7f, 1.0599f, 0.0f, 0.001f), false},
        {"at the bottom margin", flake(0.7f, 1.058f, 0.0f, 0.001f), true},
        {"past the left margin", flake(-0.0599f, 0.5f, -0.001f, 0.0f), false},
        {"at the left margin", flake(-0.058f, 0.5f, -0.001f, 0.0f), true},
        {"past the right margin", flake(1.5599f, 0.5f, 0.001f, 0.0f), false},
        {"at the right margin", flake(1.558f, 0.5f, 0.001f, 0.0f), true},
    };
    std::vector<SplashFlake> flakes;
    std::vector<const char*> expected;
    for (const Case& c : cases) {
        flakes.push_back(c.flake);
        if (c.kept) expected.push_back(c.name);
    }
    ScriptedDice noNewFlake{1};
    app::stepSnow(flakes, aspect, noNewFlake);
    ASSERT_EQ(flakes.size(), expected.size());
    // The survivors are the kept cases in their order: match them by their starting x and y.
    std::size_t at = 0;
    for (const Case& c : cases) {
        if (!c.kept) continue;
        EXPECT_FLOAT_EQ(flakes[at].x, c.flake.x + c.flake.vx) << c.name;
        EXPECT_FLOAT_EQ(flakes[at].y, c.flake.y + c.flake.vy) << c.name;
        ++at;
    }
}

TEST(SplashTiming, WarmUpSpreadsFlakesOverThePicture) {
    std::vector<SplashFlake> flakes;
    Lcg dice;
    const float aspect = 2.0f;
    for (int i = 0; i < app::SplashSnow::WarmUpSteps; ++i) app::stepSnow(flakes, aspect, dice);
    ASSERT_GT(flakes.size(), 40u);
    int upper = 0, lower = 0, left = 0, right = 0;
    for (const SplashFlake& f : flakes) {
        EXPECT_LE(f.y, 1.0f + 3.0f * f.size);
        EXPECT_GE(f.x, -3.0f * f.size);
        EXPECT_LE(f.x, aspect + 3.0f * f.size);
        (f.y < 0.5f ? upper : lower) += 1;
        (f.x < aspect / 2 ? left : right) += 1;
    }
    EXPECT_GT(upper, 5);
    EXPECT_GT(lower, 5);
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

TEST(SplashTiming, LeanEasesTowardTheMouse) {
    const Vec2f window{1000.0f, 600.0f};
    struct Case {
        const char* name;
        Vec2f mouse;
        Vec2f target;
    };
    for (const Case c : {Case{"top-left corner", {0, 0}, {-0.1f, -1.0f / 15.0f}}, Case{"centre", {500, 300}, {0, 0}},
                         Case{"bottom-right corner", {1000, 600}, {0.1f, 1.0f / 15.0f}}}) {
        // One step goes 3.5 % of the way from rest ...
        const Vec2f first = app::easeMouseShift({0, 0}, c.mouse, window);
        EXPECT_NEAR(first.x, 0.035f * c.target.x, 1e-6f) << c.name;
        EXPECT_NEAR(first.y, 0.035f * c.target.y, 1e-6f) << c.name;
        // ... and a few seconds of frames arrive.
        Vec2f shift{0.05f, -0.05f};
        for (int i = 0; i < 300; ++i) shift = app::easeMouseShift(shift, c.mouse, window);
        EXPECT_NEAR(shift.x, c.target.x, 1e-3f) << c.name;
        EXPECT_NEAR(shift.y, c.target.y, 1e-3f) << c.name;
    }
    // From a shift of 0.1 with the mouse in the centre, one step keeps 96.5 % of it.
    EXPECT_NEAR(app::easeMouseShift({0.1f, 0.0f}, {500, 300}, window).x, 0.0965f, 1e-6f);
    // A window without a size gives no target: the shift stays a number and stays put.
    for (const Vec2f empty : {Vec2f{0, 0}, Vec2f{1000, 0}, Vec2f{0, 600}}) {
        const Vec2f kept = app::easeMouseShift({0.02f, -0.01f}, {10, 10}, empty);
        EXPECT_FLOAT_EQ(kept.x, 0.02f);
        EXPECT_FLOAT_EQ(kept.y, -0.01f);
    }
}

TEST(SplashTiming, RenderSizeLimitsAndResolution) {
    struct Size {
        float w, h;
        bool rendered;
    };
    for (const Size s : {Size{3, 100, false}, Size{100, 3, false}, Size{4, 4, true}, Size{8191, 100, true},
                         Size{8192, 100, false}, Size{100, 8192, false}, Size{0, 0, false}}) {
        EXPECT_EQ(app::isSplashRenderable(s.w, s.h), s.rendered) << s.w << "x" << s.h;
    }
    struct Divisor {
        i32 height;
        bool powersave;
        u32 divisor;
    };
    for (const Divisor d : {Divisor{1300, false, 2}, Divisor{1300, true, 4}, Divisor{1200, false, 1}, Divisor{1200, true, 2},
                            Divisor{0, false, 1}}) {
        EXPECT_EQ(app::splashResolutionDivisor(d.height, d.powersave), d.divisor) << d.height << " " << d.powersave;
    }
}

}  // namespace
