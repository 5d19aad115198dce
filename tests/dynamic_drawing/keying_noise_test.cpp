// The noise verdict of the colour keying mask: the horizontal red differences of its 100 × 100
// reduction against the fixed limit.

#include <gtest/gtest.h>

#include <algorithm>

#include "dynamic_drawing/scene/keying_noise.h"

namespace {

using namespace dynamic_drawing;

// A 100 × 100 RGBA picture whose horizontal red differences add up to exactly `sum`: rows of
// steps up and down by at most 255, flat after the sum is spent.
std::vector<u8> reducedWithNoise(u64 sum) {
    std::vector<u8> rgba(kKeyingNoiseSide * kKeyingNoiseSide * 4, 0);
    u64 left = sum;
    for (int y = 0; y < kKeyingNoiseSide; ++y) {
        u8* row = rgba.data() + y * kKeyingNoiseSide * 4;
        int value = 0;
        for (int x = 1; x < kKeyingNoiseSide; ++x) {
            const int step = static_cast<int>(std::min<u64>(left, 255));
            if (value == 0)
                value = step;
            else
                value -= std::min(value, step);
            left -= static_cast<u64>(std::abs(value - row[(x - 1) * 4]));
            row[x * 4] = static_cast<u8>(value);
        }
    }
    EXPECT_EQ(left, 0u) << "the picture cannot hold the sum";
    return rgba;
}

TEST(KeyingNoise, TheLimitIsExclusive) {
    EXPECT_EQ(keyingNoiseSum(reducedWithNoise(159999)), 159999u);
    EXPECT_EQ(keyingNoiseSum(reducedWithNoise(160000)), 160000u);
    EXPECT_LT(keyingNoiseSum(reducedWithNoise(159999)), kKeyingNoiseLimit) << "clean";
    EXPECT_GE(keyingNoiseSum(reducedWithNoise(160000)), kKeyingNoiseLimit) << "noisy";
}

TEST(KeyingNoise, FlatOrVerticalMasksAreClean) {
    struct Case {
        const char* what;
        u8 (*red)(int x, int y);
    };
    const Case cases[] = {
        {"all 0", [](int, int) -> u8 { return 0; }},
        {"all 1", [](int, int) -> u8 { return 255; }},
        {"changes only vertically", [](int, int y) -> u8 { return y % 2 ? 255 : 0; }},
    };
    constexpr int side = 640;
    for (const Case& c : cases) {
        std::vector<u8> mask(side * side * 4, 255);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) mask[(y * side + x) * 4] = c.red(x, y);
        EXPECT_TRUE(keyingMaskIsClean(mask.data(), side * 4, side, side)) << c.what;
    }
}

TEST(KeyingNoise, ColumnsFlickeringAtTheReducedScaleAreNoisy) {
    constexpr int side = 200;
    std::vector<u8> mask(side * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) mask[(y * side + x) * 4] = (x / 2) % 2 ? 255 : 0;
    EXPECT_FALSE(keyingMaskIsClean(mask.data(), side * 4, side, side));
}

TEST(KeyingNoise, AMaskThatCannotBeReducedCountsAsClean) {
    std::vector<u8> pixel(4, 0);
    EXPECT_TRUE(keyingMaskIsClean(pixel.data(), 4, 0, 0));
}

}  // namespace
