// RGBA to RGB conversion: every variant gives the plain loop's bytes and writes nothing more.

#include <gtest/gtest.h>

#include <vector>

#include "util/render/pixel_convert.h"

namespace {

TEST(FramebufferRgbConversion, AllVariantsAgreeForEveryLength) {
    using Convert = void (*)(const u8*, u8*, std::size_t);
    std::vector<std::pair<const char*, Convert>> variants = {{"dispatch", rgbaToRgb}};
    if (cpuHasSse42()) variants.emplace_back("sse4.2", rgbaToRgbSse42);
    if (cpuHasAvx2() && cpuHasSse42()) variants.emplace_back("avx2", rgbaToRgbAvx2);
    for (std::size_t pixels = 0; pixels <= 70; ++pixels) {
        std::vector<u8> rgba(pixels * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<u8>(i * 37 + 11);
        std::vector<u8> expected(pixels * 3 + 32, 0xEE);
        rgbaToRgbPlain(rgba.data(), expected.data(), pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
            ASSERT_EQ(expected[3 * i + 2], rgba[4 * i + 2]);
        }
        for (const auto& [name, convert] : variants) {
            std::vector<u8> out(pixels * 3 + 32, 0xEE);
            convert(rgba.data(), out.data(), pixels);
            EXPECT_EQ(out, expected) << name << " with " << pixels << " pixels";
        }
    }
}

TEST(FramebufferRgbConversion, RedKeepsTheFirstByte) {
    const u8 rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};
    u8 red[2] = {};
    rgbaToRed(rgba, red, 2);
    EXPECT_EQ(red[0], 1);
    EXPECT_EQ(red[1], 5);
}

}  // namespace
