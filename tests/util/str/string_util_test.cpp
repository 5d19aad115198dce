#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "util/str/scan.h"
#include "util/str/string_util.h"

namespace {

using namespace std::string_literals;

TEST(StrTrim, DropsPosixWhiteSpaceAtBothEnds) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"  \t \t ", ""},
        {"\ta b \n", "a b"},
        {"\v\f\rx\r\f\v", "x"},
        {"", ""},
        {"abc", "abc"},
        {"\xC2\xA0x\xA0", "\xC2\xA0x\xA0"},  // bytes from 0x80 up are never white space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str::trimView(c.input), c.expected) << c.input;
        EXPECT_EQ(str::trim(c.input), c.expected) << c.input;
    }
}

TEST(StrTrim, AllWhiteSpaceGivesAnEmptyViewAtTheStart) {
    const std::string text = "   ";
    std::string_view trimmed = str::trimView(text);
    EXPECT_TRUE(trimmed.empty());
    EXPECT_EQ(trimmed.data(), text.data());
}

TEST(StrParseInt, AcceptsOnlyAnOptionalMinusAndDecimalDigits) {
    struct Case {
        std::string_view input;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"42", 42},
        {"12abc", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"-", std::nullopt},
        {"--5", std::nullopt},
        {"", std::nullopt},
        {"0x10", 0},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        Optional<int> result = str::parseInt(c.input);
        EXPECT_EQ(result.has_value(), c.expected.has_value()) << c.input;
        if (result && c.expected) {
            EXPECT_EQ(*result, *c.expected) << c.input;
        }
    }
}

TEST(StrParseFloat, ReadsLikeScanfPercentG) {
    struct Case {
        std::string_view input;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {" 2.5", 2.5f},
        {"1.5s", 1.5f},
        {"-3e2", -300.0f},
        {"1e", 1.0f},  // libc takes the "e" and still converts the 1
        {"0x1.8p1", 3.0f},
        {".5", 0.5f},
        {"\t\n-0.25 7", -0.25f},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"0x", std::nullopt},
        {"e5", std::nullopt},
    };
    for (const auto& c : cases) {
        Optional<float> result = str::parseFloat(c.input);
        EXPECT_EQ(result.has_value(), c.expected.has_value()) << c.input;
        if (result && c.expected) {
            EXPECT_EQ(*result, *c.expected) << c.input;
        }
    }
    EXPECT_TRUE(std::isinf(str::parseFloat("-Infinity").value()));
    EXPECT_TRUE(std::isnan(str::parseFloat("nan").value()));
    EXPECT_EQ(str::parseFloat("1e300").value(), HUGE_VALF);
    EXPECT_EQ(str::parseFloat("1e-300").value(), 0.0f);
}

TEST(StrScan, ReadsViewsThatAreNotTerminated) {
    const std::string text = "12 34 56";
    int a = 0, b = 0;
    // Only the first five bytes belong to the view; "56" must not be seen.
    EXPECT_EQ(str::scan(std::string_view(text).substr(0, 5), "%d %d", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    int c = -1;
    EXPECT_EQ(str::scan(std::string_view(text).substr(0, 5), "%d %d %d", &a, &b, &c), 2);
    EXPECT_EQ(c, -1);
}

TEST(StrScan, CountsLikeScanf) {
    int value = 0;
    EXPECT_EQ(str::scan("", "%d", &value), -1);  // the input ends before the first conversion
    EXPECT_EQ(str::scan("x", "%d", &value), 0);
    EXPECT_EQ(str::scan("7", "%d", &value), 1);
    EXPECT_EQ(value, 7);
}

TEST(StrScan, LongTextsGoThroughTheHeapCopy) {
    std::string text(5000, ' ');
    text += "3.25";
    float value = 0;
    EXPECT_EQ(str::scan(text, "%g", &value), 1);
    EXPECT_EQ(value, 3.25f);
    std::string exactlyLimit(4095, ' ');
    exactlyLimit += "9";
    int n = 0;
    EXPECT_EQ(str::scan(exactlyLimit, "%d", &n), 1);
    EXPECT_EQ(n, 9);
}

TEST(StrLocale, ScanAndParseFloatIgnoreADecimalCommaLocale) {
    test_locale::DecimalCommaScope scope;
    if (!scope.active()) GTEST_SKIP() << "localedef cannot build a test locale here";
    ASSERT_EQ(test_locale::DecimalCommaScope::printfText(1.5), "1,5");
    EXPECT_EQ(str::parseFloat("1.5").value(), 1.5f);
    float value = 0;
    EXPECT_EQ(str::scan("2.75", "%g", &value), 1);
    EXPECT_EQ(value, 2.75f);
    // The caller's own locale is back after the scan.
    EXPECT_EQ(test_locale::DecimalCommaScope::printfText(1.5), "1,5");
}

TEST(StrToUpper, MapsByTheCaseTable) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"abc xyz 09", "ABC XYZ 09"},
        {"straße", "STRAßE"},          // sharp s has no capital of the same length
        {"\u00B5", "\u00B5"},          // micro sign stays
        {"ÿ", "Ÿ"},                    // U+00FF -> U+0178
        {"àéîõü øþ ÷", "ÀÉÎÕÜ ØÞ ÷"},  // U+00F7 (division sign) stays
        {"ǆ ǉ ǌ ǳ", "Ǆ Ǉ Ǌ Ǳ"},
        {"ё ђ џ", "Ё Ђ Џ"},           // U+0450..U+045F minus 0x50
        {"привет", "ПРИВЕТ"},
        {"αβγ ς ω", "ΑΒΓ ς Ω"},        // final sigma is not in the table
        {"ά έ ή ί ό ύ ώ", "Ά Έ Ή Ί Ό Ύ Ώ"},
        {"ā ą ĳ ŋ ŷ", "Ā Ą Ĳ Ŋ Ŷ"},    // odd code points in pair ranges
        {"ĺ ň ź ž", "Ĺ Ň Ź Ž"},        // even code points in the shifted pair ranges
        {"Ā Ĺ", "Ā Ĺ"},                // capitals stay
        {"ƀ ƚ ƞ ƿ ǝ ǵ ȼ ɂ ʒ", "Ƀ Ƚ Ƞ Ƿ Ǝ Ǵ Ȼ Ɂ Ʒ"},
        {"ͱ ͻ ͼ ͽ ϑ ϗ ϲ ϳ ϸ ϻ", "Ͱ Ͻ Ͼ Ͽ Θ Ϗ Ϲ Ϳ Ϸ Ϻ"},
        {"ѡ ҋ ӿ", "Ѡ Ҋ Ӿ"},
        {"😀a", "😀A"},                // four-byte sequences are walked over
    };
    for (const auto& c : cases) {
        std::string upper = str::toUpper(c.input);
        EXPECT_EQ(upper, c.expected) << c.input;
        EXPECT_EQ(upper.size(), c.input.size()) << c.input;
    }
}

TEST(StrToUpper, StopsAtNulAndAtACutOffSequence) {
    EXPECT_EQ(str::toUpper("ab\0cd"s), "AB\0cd"s);
    // "é" cut after its lead byte: the walk ends there and nothing after it is touched.
    EXPECT_EQ(str::toUpper("a\xC3"s), "A\xC3"s);
    EXPECT_EQ(str::toUpper("a\xE2\x82"s), "A\xE2\x82"s);
}

TEST(StrToUpper, NeverChangesTheByteLengthOfMalformedText) {
    // An overlong "a" (C1 A1) would need one byte for its capital; it is left alone.
    EXPECT_EQ(str::toUpper("\xC1\xA1z"s), "\xC1\xA1Z"s);
    // Continuation bytes are not checked: C3 21 is read as U+00E1 and upper-cased in place.
    EXPECT_EQ(str::toUpper("\xC3\x21"s), "\xC3\x81"s);
    // Stray continuation bytes and bytes F8..FF count as single code points.
    EXPECT_EQ(str::toUpper("\x80\xFF" "b"s), "\x80\xFF" "B"s);
}

TEST(StrCollapseSpaces, RemovesControlWhiteSpaceAndShortensSpaceRuns) {
    EXPECT_EQ(str::collapseSpaces("a\t b"), "a b");
    EXPECT_EQ(str::collapseSpaces("  a   b  "), " a b ");
    EXPECT_EQ(str::collapseSpaces("a\r\nb"), "ab");
    EXPECT_EQ(str::collapseSpaces(" \t "), " ");
    EXPECT_EQ(str::collapseSpaces(""), "");
}

TEST(StrSplit, KeepsInnerEmptyPiecesButNotATrailingOne) {
    using V = std::vector<std::string>;
    EXPECT_EQ(str::split("a;b;;c", ';'), (V{"a", "b", "", "c"}));
    EXPECT_EQ(str::split("a;b;", ';'), (V{"a", "b"}));
    EXPECT_EQ(str::split(";", ';'), (V{""}));
    EXPECT_EQ(str::split(";;", ';'), (V{"", ""}));
    EXPECT_EQ(str::split(";a", ';'), (V{"", "a"}));
    EXPECT_EQ(str::split("abc", ';'), (V{"abc"}));
    EXPECT_EQ(str::split("", ';'), V{});
}

TEST(StrJoin, UsesCommaSpace) {
    EXPECT_EQ(str::join({}), "");
    EXPECT_EQ(str::join({"a"}), "a");
    EXPECT_EQ(str::join({"a", "", "c"}), "a, , c");
}

TEST(StrReplaceAll, NeverSearchesInsertedText) {
    EXPECT_EQ(str::replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(str::replaceAll("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(str::replaceAll("abab", "ab", ""), "");
    EXPECT_EQ(str::replaceAll("xyz", "", "q"), "xyz");
    EXPECT_EQ(str::replaceAll("aaaa", "aa", "a"), "aa");
}

}  // namespace
