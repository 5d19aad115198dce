// The caseless comparison behind the name order and the search of entity and media lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "util/str/utf8_case.h"

namespace {

int sign(int value) { return (value > 0) - (value < 0); }

struct CaselessCase {
    const char* a;
    const char* b;
    int expected;  // sign of compareCaseless(a, b)
};

// Cases from both the ordering rules and the search rules, each with the reason it holds.
TEST(Utf8Caseless, ComparisonTable) {
    const CaselessCase cases[] = {
        {"abc", "ABC", 0},               // Latin folds both ways
        {"\xC3\x84x", "\xC3\xA4x", 0},   // U+00C4 against U+00E4
        {"\xC3\x9F", "SS", 1},           // U+00DF has no multi-letter mapping: 0xDF > 's'
        {"a", "ab", -1},                 // a proper prefix comes first
        {"B", "a", 1},                   // case never decides the order
        {"Alpha", "alpha", 0},           // equal names compare equal
        {"ALPHA2", "alpha", 1},          // the longer one ends later
        {"Clip 10", "Clip 9", -1},       // code point order, not numbers
        {"\xC3\x89t\xC3\xA9", "ez", 1},  // E acute (U+00E9 lower) after every e
        {"\xC3\x89t\xC3\xA9", "Ezzz", 1},
        {"\xCE\xA3", "\xCF\x82", 1},          // capital sigma against final sigma: 03C3 > 03C2
        {"\xCE\xA3", "\xCF\x83", 0},          // capital sigma against small sigma
        {"\xCE\xA9mega", "\xCF\x89MEGA", 0},  // capital omega against small omega
        {"\xD0\x96", "\xD0\xB6", 0},          // Cyrillic Zhe
        {"\xD4\x80", "\xD4\x81", -1},         // from U+0500 on code points are compared as they are
        {"\xC5\xBF", "s", 1},                 // U+017F folds to nothing
        {"\xC4\xB0", "i", 1},                 // U+0130 is not folded to i
        {"\xC4\xB1", "I", 1},                 // U+0131 neither
        {"\x80z", "a", -1},                   // a stray continuation byte sorts before letters
        {"\x80z", "", -1},                    // and, being negative, even before the end
        {"", "", 0},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", -1},  // four-byte sequences
    };
    for (const CaselessCase& c : cases) {
        EXPECT_EQ(sign(utf8::compareCaseless(c.a, c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(sign(utf8::compareCaseless(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
    }
}

TEST(Utf8Caseless, MappingsAreSimpleAndNotInverses) {
    struct Mapping {
        i32 codePoint;
        i32 lower;
        i32 upper;
    };
    const Mapping mappings[] = {
        {0x41, 0x61, 0x41},    {0x7A, 0x7A, 0x5A},          {0xFF, 0xFF, 0x178},   {0x178, 0xFF, 0x178},
        {0x130, 0x130, 0x130}, {0x131, 0x131, 0x131},       {0x17F, 0x17F, 0x17F}, {0x1C5, 0x1C5, 0x1C5},
        {0x1C4, 0x1C6, 0x1C4}, {0x1C6, 0x1C6, 0x1C4},       {0x3C2, 0x3C2, 0x3C2}, {0x3A3, 0x3C3, 0x3A3},
        {0x3FD, 0x37B, 0x3FD}, {0x37B, 0x37B, 0x3FD},       {0x400, 0x450, 0x400}, {0x4FF, 0x4FF, 0x4FE},
        {0x500, 0x500, 0x500}, {0x10400, 0x10400, 0x10400}, {-128, -128, -128},
    };
    for (const Mapping& m : mappings) {
        EXPECT_EQ(utf8::toLowerCodePoint(m.codePoint), m.lower) << std::hex << m.codePoint;
        EXPECT_EQ(utf8::toUpperCodePoint(m.codePoint), m.upper) << std::hex << m.codePoint;
    }
}

// A sequence cut short by the end stops at the NUL. The texts live in buffers of exactly their
// size, so a read past the end shows under the address sanitizer.
TEST(Utf8Caseless, TruncatedSequenceStopsAtTheEnd) {
    for (const std::string text : {"a\xE2", "a\xE2\x82", "a\xF0\x9F\x98", "a\xC3"}) {
        std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
        std::copy(text.begin(), text.end(), buffer.get());
        buffer[text.size()] = 0;
        i32 codePoint = 0;
        const char* next = utf8::decodeCodePoint(buffer.get(), codePoint);
        EXPECT_EQ(codePoint, 'a');
        next = utf8::decodeCodePoint(next, codePoint);
        EXPECT_EQ(next, buffer.get() + text.size()) << text.size();
        EXPECT_EQ(codePoint, 0xFFFD);
        next = utf8::decodeCodePoint(next, codePoint);
        EXPECT_EQ(codePoint, 0);
        EXPECT_EQ(next, buffer.get() + text.size());
        EXPECT_LT(utf8::compareCaseless(buffer.get(), "a\xEF\xBF\xBE"), 0);
        EXPECT_TRUE(utf8::containsCaseless(buffer.get(), "A"));
    }
}

TEST(Utf8Caseless, SearchFoldsToLowerCase) {
    struct SearchCase {
        const char* name;
        const char* search;
        bool found;
    };
    const SearchCase cases[] = {
        {"xx\xC3\xA4"
         "b",
         "\xC3\x84"
         "B",
         true},  // U+00C4 B finds small a-diaeresis b anywhere
        {"ab",
         "\xC3\x84"
         "B",
         false},                             // but not plain a b
        {"\xCE\xA9mega", "\xCF\x89", true},  // small omega finds capital omega
        {"\xD4\x80", "\xD4\x81", false},     // from U+0500 on only the same code point
        {"\xD4\x81", "\xD4\x81", true},
        {"Forward", "WAR", true},
        {"", "a", false},
        {"anything", "", true},
    };
    for (const SearchCase& c : cases) EXPECT_EQ(utf8::containsCaseless(c.name, c.search), c.found) << c.name;
}

}  // namespace
