#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <utf8cpp/utf8.h>

#include "util/str/utf.h"

namespace {

using namespace std::string_literals;

TEST(UtfConvert, RoundTripsValidText) {
    const std::string text = "aé€😀";
    const std::u32string codePoints = str::utf8ToUtf32(text);
    EXPECT_EQ(codePoints, (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(str::utf32ToUtf8(codePoints), text);
    EXPECT_EQ(str::utf32ToUtf8(U"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(str::utf16ToUtf8(u"a\u00E9\u20AC"), "a\u00E9\u20AC");
    EXPECT_EQ(str::utf16ToUtf8(std::u16string{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80");
    EXPECT_TRUE(str::utf8ToUtf32("").empty());
}

TEST(UtfConvert, InvalidUtf8GivesAnEmptyResult) {
    const std::string bad[] = {
        "ab\xC3"s,             // cut after the lead byte
        "\xE2\x82"s,           // cut inside a three-byte sequence
        "\xED\xA0\x80"s,       // encoded surrogate
        "\xC0\x80"s,           // overlong NUL
        "\xE0\x80\xAF"s,       // overlong "/"
        "\xF4\x90\x80\x80"s,   // above U+10FFFF
        "\x80"s,               // stray continuation byte
        "a\xC3\x28"s,          // bad continuation byte
        "\xFF"s,               // never a lead byte
    };
    for (const auto& text : bad) EXPECT_TRUE(str::utf8ToUtf32(text).empty()) << testing::PrintToString(text);
}

TEST(UtfConvert, InvalidUtf32AndUtf16GiveAnEmptyResult) {
    EXPECT_EQ(str::utf32ToUtf8(std::u32string{U'a', 0x110000}), "");
    EXPECT_EQ(str::utf32ToUtf8(std::u32string{0xD800}), "");
    EXPECT_EQ(str::utf32ToUtf8(std::u32string{0x10FFFF}), "\xF4\x8F\xBF\xBF");

    EXPECT_EQ(str::utf16ToUtf8(std::u16string{u'a', 0xD83D}), "");          // lead at the end
    EXPECT_EQ(str::utf16ToUtf8(std::u16string{0xD83D, u'a'}), "");          // lead without trail
    EXPECT_EQ(str::utf16ToUtf8(std::u16string{0xDE00, 0xD83D}), "");        // trail before lead
    EXPECT_EQ(str::utf16ToUtf8(std::u16string{0xDE00}), "");                // lone trail
    EXPECT_EQ(str::utf16ToUtf8(std::u16string{0xFEFF}), "\xEF\xBB\xBF");
}

TEST(UtfAppend, AppendsAndRaisesTheLibraryErrorKeepingEarlierCodePoints) {
    std::u32string out = U"x";
    str::appendUtf8(out, "");
    str::appendUtf8(out, "é");
    EXPECT_EQ(out, U"xé");

    EXPECT_THROW(str::appendUtf8(out, "ab\xFF"), utf8::invalid_utf8);
    EXPECT_EQ(out, U"xéab");
    EXPECT_THROW(str::appendUtf8(out, "\xC3"), utf8::not_enough_room);
    EXPECT_THROW(str::appendUtf8(out, "\xED\xA0\x80"), utf8::invalid_code_point);
    try {
        str::appendUtf8(out, "\x80");
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid UTF-8");
    }
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> expected;
};

TEST(UtfDecodeText, ChoosesTheEncodingByTheByteOrderMark) {
    const DecodeCase cases[] = {
        {"under five bytes", "abcd", std::nullopt},
        {"plain UTF-8", "hello", "hello"},
        {"UTF-8 with mark", "\xEF\xBB\xBFhéllo", "héllo"},
        {"EF BB without BF", "\xEF\xBB" "abc", "\xEF\xBB" "abc"},
        {"UTF-16 LE with mark", "\xFF\xFE" "a\0b\0\xE9\0"s, "\xEF\xBB\xBF" "ab\u00E9"},
        {"UTF-16 LE odd last byte", "\xFF\xFE" "a\0b\0X"s, "\xEF\xBB\xBF" "ab"},
        {"UTF-16 LE without mark", "a\0b\0c\0"s, "abc"},
        {"UTF-16 LE broken pair", "\xFF\xFE\x3D\xD8" "a\0"s, ""s},
        {"UTF-16 BE with mark", "\xFE\xFF\0a\0b"s, std::nullopt},
        {"UTF-32 LE mark", "\xFF\xFE\0\0a\0\0\0"s, std::nullopt},
        {"UTF-32 BE mark", "\0\0\xFE\xFF\0\0\0a"s, std::nullopt},
        {"zero then non-zero", "\0a\0b\0"s, "\0a\0b\0"s},
        {"FE then zero", "\xFE\0a\0b\0"s, "\u00FE" "ab"},
        {"FF then non-FE", "\xFF" "abcd", "\xFF" "abcd"},
    };
    for (const auto& c : cases) {
        Optional<std::string> result = str::decodeText(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.name;
        if (result) {
            EXPECT_EQ(*result, *c.expected) << c.name;
        }
    }
}

TEST(UtfShortenList, CutsAfterTheMaximumCharacterCount) {
    const std::vector<std::string> names = {"Alice", "Bob", "Carol"};
    EXPECT_EQ(str::shortenList(names, 60), "Alice, Bob, Carol");
    EXPECT_EQ(str::shortenList(names, 0), "Alice, Bob, Carol");
    EXPECT_EQ(str::shortenList(names, 17), "Alice, Bob, Carol");
    EXPECT_EQ(str::shortenList(names, 16), "Alice, Bob, Caro(...)");
    EXPECT_EQ(str::shortenList(names, 8), "Alice, B(...)");
    EXPECT_EQ(str::shortenList(names, 6), "Alice,(...)");  // the cut may fall inside a separator
    EXPECT_EQ(str::shortenList(std::vector<std::string>{}, 60), "");
    EXPECT_EQ(str::shortenList(std::vector<std::string_view>{"", "x"}, 0), ", x");
}

TEST(UtfShortenList, CountsCharactersNotBytes) {
    const std::vector<std::string_view> names = {"Ölçü", "Ωμέγα"};
    EXPECT_EQ(str::shortenList(names, 7), "Ölçü, Ω(...)");
    EXPECT_EQ(str::shortenList(names, 11), "Ölçü, Ωμέγα");
    EXPECT_THROW(str::shortenList(std::vector<std::string>{"ok", "\xC0\x80"}, 60), utf8::exception);
}

}  // namespace
