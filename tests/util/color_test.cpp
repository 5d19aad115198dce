#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "util/color.h"

namespace {

void expectColorNear(Vec4f actual, Vec4f expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

TEST(ColorParseHex, AcceptsThreeSixAndEightDigits) {
    struct Case {
        std::string_view text;
        Color::Rgba8 expected;
    };
    const Case cases[] = {
        {"F0A", {255, 0, 170, 255}},
        {"ff00aa", {255, 0, 170, 255}},
        {"ff00aa80", {255, 0, 170, 128}},
        {"FfFfFf", {255, 255, 255, 255}},
        {"123", {0x11, 0x22, 0x33, 255}},
        {"01234567", {0x01, 0x23, 0x45, 0x67}},
        {"00000000", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Optional<Color::Rgba8> parsed = Color::parseHex(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(ColorParseHex, RejectsOtherLengthsAndNonHexCharacters) {
    const std::string_view bad[] = {
        "#ff00aa", "ff00a", "ff00aag0", "", "f", "ff00aa8", "ff00aa800", " ff00a", "0x0", "ff00 a", "-12",
        std::string_view("ff\0", 3),
    };
    for (std::string_view text : bad) {
        EXPECT_FALSE(Color::parseHex(text).has_value()) << '"' << text << '"';
        EXPECT_FALSE(Color::fromHex(text).has_value()) << '"' << text << '"';
    }
}

TEST(ColorFromHex, DividesTheBytesBy255) {
    expectColorNear(Color::fromHex("000000").value(), {0, 0, 0, 1});
    expectColorNear(Color::fromHex("ff000080").value(), {1, 0, 0, 128.0f / 255.0f});
    expectColorNear(Color::fromHex("F0A").value(), {1, 0, 170.0f / 255.0f, 1});
}

TEST(ColorMixGamma, MixesInLinearLightAndAlphaLinearly) {
    const Vec4f black{0, 0, 0, 0};
    const Vec4f white{1, 1, 1, 1};
    const Vec4f half = Color::mixGamma(0.5f, black, white);
    const float expected = std::pow(0.5f, 1.0f / 2.2f);  // about 0.73, not 0.5
    expectColorNear(half, {expected, expected, expected, 0.5f});
    EXPECT_NEAR(half.x, 0.73f, 0.005f);

    const Vec4f a{0.2f, 0.4f, 0.6f, 0.8f};
    const Vec4f b{0.9f, 0.1f, 0.3f, 0.2f};
    expectColorNear(Color::mixGamma(0, a, b), a);
    expectColorNear(Color::mixGamma(1, a, b), b);
    EXPECT_NEAR(Color::mixGamma(2, a, b).w, -0.4f, 1e-6f);  // t is not clamped
}

TEST(ColorLighten, MovesTowardsWhiteOrBlackAndKeepsAlpha) {
    const Vec4f c{0.2f, 0.4f, 0.8f, 0.5f};
    struct Case {
        float amount;
        Vec4f expected;
    };
    const Case cases[] = {
        {0.0f, c},
        {-0.5f, {0.1f, 0.2f, 0.4f, 0.5f}},
        {-1.0f, {0, 0, 0, 0.5f}},
        {0.5f, {0.6f, 0.7f, 0.9f, 0.5f}},
        {1.0f, {1, 1, 1, 0.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.amount);
        expectColorNear(Color::lighten(c, k.amount), k.expected);
    }
    EXPECT_EQ(Color::lighten(c, 0.0f), c);
}

TEST(ColorLuminance, FollowsWcagRelativeLuminanceAndContrast) {
    EXPECT_NEAR(Color::relativeLuminance({1, 1, 1, 0}), 1.0f, 1e-5f);
    EXPECT_EQ(Color::relativeLuminance({0, 0, 0, 1}), 0.0f);
    EXPECT_NEAR(Color::relativeLuminance({1, 0, 0, 1}), 0.2126f, 1e-6f);
    EXPECT_NEAR(Color::relativeLuminance({0, 1, 0, 1}), 0.7152f, 1e-6f);
    EXPECT_NEAR(Color::relativeLuminance({0.5f, 0.5f, 0.5f, 1}), 0.21404f, 1e-4f);
    EXPECT_NEAR(Color::relativeLuminance({0.03f, 0.03f, 0.03f, 1}), 0.03f / 12.92f, 1e-7f);  // linear toe

    const Vec4f white{1, 1, 1, 1};
    const Vec4f black{0, 0, 0, 1};
    EXPECT_NEAR(Color::contrastRatio(white, black), 21.0f, 1e-4f);
    EXPECT_NEAR(Color::contrastRatio(black, white), 21.0f, 1e-4f);
    const Vec4f teal{0.1f, 0.5f, 0.5f, 1};
    EXPECT_FLOAT_EQ(Color::contrastRatio(teal, teal), 1.0f);
    // Label rule of the charts: black text on colours whose contrast with white is below 2.5.
    EXPECT_LT(Color::contrastRatio(white, {1, 1, 0, 1}), 2.5f);
    EXPECT_GT(Color::contrastRatio(white, {0, 0, 0.6f, 1}), 2.5f);
}

}  // namespace
