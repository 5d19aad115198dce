#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "comma_locale.h"
#include "util/str/vector_text.h"

namespace {

// Records shaped like the engine's vector types.
struct Vec2f { float x = -9, y = -9; };
struct Vec3f { float x = -9, y = -9, z = -9; };
struct Vec4f { float x = -9, y = -9, z = -9, w = -9; };
struct Vec2u { unsigned x = 9, y = 9; };
struct Vec3u { unsigned x = 9, y = 9, z = 9; };
struct Vec4u { unsigned x = 9, y = 9, z = 9, w = 9; };

std::string printfG(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

TEST(VectorTextScan, ReadsSpaceSeparatedFloats) {
    Vec3f v;
    ASSERT_TRUE(str::scanFloats("1 2 3", v));
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 2);
    EXPECT_EQ(v.z, 3);

    Vec3f mixed;
    ASSERT_TRUE(str::scanFloats("  4.5e1\t-0 7 metres", mixed));
    EXPECT_EQ(mixed.x, 45);
    EXPECT_EQ(mixed.y, 0);
    EXPECT_TRUE(std::signbit(mixed.y));
    EXPECT_EQ(mixed.z, 7);

    Vec2f noSpaceBeforeSign;
    ASSERT_TRUE(str::scanFloats("1-2", noSpaceBeforeSign));
    EXPECT_EQ(noSpaceBeforeSign.y, -2);

    Vec4f four;
    ASSERT_TRUE(str::scanFloats("0x1p1 inf -nan 1e-3", four));
    EXPECT_EQ(four.x, 2);
    EXPECT_TRUE(std::isinf(four.y));
    EXPECT_TRUE(std::isnan(four.z));
    EXPECT_FLOAT_EQ(four.w, 0.001f);

    float single = 0;
    ASSERT_TRUE(str::scanFloats(" .25", single));
    EXPECT_EQ(single, 0.25f);
}

TEST(VectorTextScan, ShortTextKeepsTheRemainingFields) {
    Vec3f v;
    EXPECT_FALSE(str::scanFloats("1 2", v));
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 2);
    EXPECT_EQ(v.z, -9);

    Vec3f commas;
    EXPECT_FALSE(str::scanFloats("1,2,3", commas));
    EXPECT_EQ(commas.x, 1);
    EXPECT_EQ(commas.y, -9);

    Vec2f empty;
    EXPECT_FALSE(str::scanFloats("", empty));
    EXPECT_EQ(empty.x, -9);
    float single = 5;
    EXPECT_FALSE(str::scanFloats("abc", single));
    EXPECT_EQ(single, 5);
}

TEST(VectorTextScan, ViewsNeedNoTerminatingNul) {
    const std::string text = "1 2 3 4";
    Vec3f v;
    EXPECT_FALSE(str::scanFloats(std::string_view(text).substr(0, 3), v));  // "1 2"
    EXPECT_EQ(v.z, -9);
    Vec2u u;
    ASSERT_TRUE(str::scanUints(std::string_view(text).substr(4, 3), u));  // "3 4"
    EXPECT_EQ(u.x, 3u);
    EXPECT_EQ(u.y, 4u);
}

TEST(VectorTextScan, UnsignedFieldsWrapNegativeNumbersLikeScanf) {
    Vec2u two;
    ASSERT_TRUE(str::scanUints("-1 5", two));
    EXPECT_EQ(two.x, 4294967295u);
    EXPECT_EQ(two.y, 5u);

    Vec3u three;
    ASSERT_TRUE(str::scanUints("+1 2\n3", three));
    EXPECT_EQ(three.z, 3u);

    Vec4u four;
    EXPECT_FALSE(str::scanUints("1 2 3 x", four));
    EXPECT_EQ(four.z, 3u);
    EXPECT_EQ(four.w, 9u);
    EXPECT_FALSE(str::scanUints("1.5 2 3 4", four));  // stops at the "."
}

TEST(VectorTextFormat, WritesPrintfPercentG) {
    EXPECT_EQ(str::formatFloats(Vec3f{1, 0.5f, -2}), "1 0.5 -2");
    EXPECT_EQ(str::formatFloats(10000000.0f), "1e+07");
    EXPECT_EQ(str::formatFloats(0.0f), "0");
    EXPECT_EQ(str::formatFloats(-0.0f), "-0");
    EXPECT_EQ(str::formatFloats(0.00001f), "1e-05");
    EXPECT_EQ(str::formatFloats(0.1234567f), "0.123457");
    EXPECT_EQ(str::formatFloats(Vec2f{123456.0f, 1234567.0f}), "123456 1.23457e+06");
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(str::formatFloats(Vec4f{inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e-38f}),
              printfG(inf) + " " + printfG(-inf) + " " + printfG(std::nan("")) + " " + printfG(1e-38f));
    EXPECT_EQ(str::formatUints(Vec2u{0, 4294967295u}), "0 4294967295");
    EXPECT_EQ(str::formatUints(Vec3u{1, 2, 3}), "1 2 3");
    EXPECT_EQ(str::formatUints(Vec4u{10, 20, 30, 40}), "10 20 30 40");
}

TEST(VectorTextFormat, EveryFloatTextEqualsPrintfAndReadsBack) {
    std::mt19937 random(1148);
    std::uniform_int_distribution<unsigned> bits;
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns cover every exponent, subnormals, infinities and not-a-numbers.
        const float value = std::bit_cast<float>(bits(random));
        const std::string text = str::formatFloats(value);
        ASSERT_EQ(text, printfG(value)) << std::hexfloat << value;
        float back = 0;
        ASSERT_TRUE(str::scanFloats(text, back)) << text;
        float reference = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "%g", &reference), 1);
        if (std::isnan(value)) EXPECT_TRUE(std::isnan(back)) << text;
        else EXPECT_EQ(std::bit_cast<unsigned>(back), std::bit_cast<unsigned>(reference)) << text;
    }
}

TEST(VectorTextFormat, RoundTripKeepsSixSignificantDigits) {
    Vec3f v{0.1234567f, 1.5f, -2.0f};
    Vec3f back;
    ASSERT_TRUE(str::scanFloats(str::formatFloats(v), back));
    EXPECT_EQ(back.x, 0.123457f);
    EXPECT_EQ(back.y, 1.5f);
    EXPECT_EQ(back.z, -2.0f);
}

TEST(VectorTextLocale, DecimalCommaLocaleChangesNothing) {
    test_locale::DecimalCommaScope scope;
    if (!scope.active()) GTEST_SKIP() << "localedef cannot build a test locale here";
    ASSERT_EQ(test_locale::DecimalCommaScope::printfText(1.5), "1,5");
    EXPECT_EQ(str::formatFloats(Vec3f{1.5f, 0, -2.25f}), "1.5 0 -2.25");
    Vec2f v;
    ASSERT_TRUE(str::scanFloats("1.5 -0.25", v));
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -0.25f);
}

}  // namespace
