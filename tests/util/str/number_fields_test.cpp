// The locale-independent number readers must accept exactly what glibc's sscanf accepts in the
// "C" locale, convert to the same bits and stop at the same character.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <string>

#include "util/str/number_fields.h"

namespace {

struct Outcome {
    bool converted = false;
    unsigned bits = 0;
    std::size_t consumed = 0;
};

Outcome libcFloat(const std::string& text) {
    float value = 0;
    int consumed = 0;
    Outcome o;
    o.converted = std::sscanf(text.c_str(), "%g%n", &value, &consumed) == 1;
    if (o.converted) o.bits = std::bit_cast<unsigned>(value), o.consumed = static_cast<std::size_t>(consumed);
    return o;
}

Outcome ownFloat(const std::string& text) {
    float value = 0;
    std::size_t pos = 0;
    Outcome o;
    o.converted = str::readFloatField(text, pos, value);
    if (o.converted) o.bits = std::bit_cast<unsigned>(value), o.consumed = pos;
    return o;
}

Outcome libcUint(const std::string& text) {
    unsigned value = 0;
    int consumed = 0;
    Outcome o;
    o.converted = std::sscanf(text.c_str(), "%u%n", &value, &consumed) == 1;
    if (o.converted) o.bits = value, o.consumed = static_cast<std::size_t>(consumed);
    return o;
}

Outcome ownUint(const std::string& text) {
    unsigned value = 0;
    std::size_t pos = 0;
    Outcome o;
    o.converted = str::readUintField(text, pos, value);
    if (o.converted) o.bits = value, o.consumed = pos;
    return o;
}

void expectSame(const Outcome& own, const Outcome& libc, const std::string& text) {
    EXPECT_EQ(own.converted, libc.converted) << '[' << text << ']';
    if (!own.converted || !libc.converted) return;
    EXPECT_EQ(own.bits, libc.bits) << '[' << text << ']';
    EXPECT_EQ(own.consumed, libc.consumed) << '[' << text << ']';
}

TEST(StrNumberFields, FloatFieldMatchesLibcOnItsCornerCases) {
    const char* texts[] = {
        "1",        "-1.5",       "+.5",       ".",          "-.",        "1.",         "1e",       "1e+",
        "1e-3x",    "100ergs",    "1e5.5",     "1..2",       "0",         "00x1",       "0x",       "0xg",
        "0x.",      "-0x.",       "0x.p1",     "0x1p",       "0x1.8p3",   "0X1P-2",     "0xep1",    "0x1e5",
        "0xAbC.dEf", "inf",       "INF",       "infx",       "infinity",  "Infinity!",  "infin",    "infinite",
        "nan",      "-nan",       "NaN(12)",   "na",         "+",         "-",          "e5",       ".e5",
        " \t\n-0",  "1e50",       "-1e50",     "1e-50",      "1e-40",     "1e-45",      "1e-46",    "4e-45",
        "0x1p-149", "0x1p-150",   "0x1p200",   "3.4028235e38", "3.4028236e38", "1e99999999999", "1e-99999999999",
        "0.000000000000000000000000000000000000000000000000001", "0e999999", "123456789012345678901234567890",
        "1,5",      "2 3",        "",          "   ",        "\xC2\xB5",
    };
    for (const char* text : texts) expectSame(ownFloat(text), libcFloat(text), text);
}

TEST(StrNumberFields, FloatFieldMatchesLibcOnRandomTexts) {
    const std::string alphabet = "0123456789012345.eEpPxX+-infatyINFATY \t,";
    std::mt19937 random(20240307);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 12);
        for (int j = 0; j < length; ++j) text += alphabet[random() % alphabet.size()];
        expectSame(ownFloat(text), libcFloat(text), text);
        if (HasFailure()) return;
    }
}

TEST(StrNumberFields, UintFieldMatchesLibc) {
    const char* texts[] = {
        "0",  "5",  "+5", "-1", "-0", "4294967295", "4294967296", "-4294967296", "18446744073709551615",
        "18446744073709551616", "99999999999999999999999", "-99999999999999999999999", "-", "+", "- 1",
        " \t 12x", "0x10", "", " ", "a1", "007",
    };
    for (const char* text : texts) expectSame(ownUint(text), libcUint(text), text);

    const std::string alphabet = "0123456789+- x";
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 24);
        for (int j = 0; j < length; ++j) text += alphabet[random() % alphabet.size()];
        expectSame(ownUint(text), libcUint(text), text);
        if (HasFailure()) return;
    }
}

TEST(StrNumberFields, ANulByteEndsTheText) {
    const std::string text("  \0" "5", 4);
    float value = 0;
    std::size_t pos = 0;
    EXPECT_FALSE(str::readFloatField(text, pos, value));
    const std::string cut("12\0" "34", 5);
    unsigned n = 0;
    pos = 0;
    ASSERT_TRUE(str::readUintField(cut, pos, n));
    EXPECT_EQ(n, 12u);
}

}  // namespace
