#include "util/str/utf8_case.h"

#include <algorithm>
#include <array>

namespace utf8 {
namespace {

// Maps every code point c of [first, last] with (c - first) divisible by step to c + delta.
struct CaseRange {
    i32 first;
    i32 last;
    i32 step;
    i32 delta;
};

constexpr CaseRange one(i32 from, i32 to) { return {from, from, 1, to - from}; }
constexpr CaseRange span(i32 first, i32 last, i32 delta) { return {first, last, 1, delta}; }
constexpr CaseRange pairs(i32 first, i32 last, i32 delta) { return {first, last, 2, delta}; }

constexpr std::array LowerRanges = {
    span(0x41, 0x5A, 0x20),   span(0xC0, 0xD6, 0x20),   span(0xD8, 0xDE, 0x20),    pairs(0x100, 0x12E, 1),
    pairs(0x132, 0x136, 1),   pairs(0x139, 0x147, 1),   pairs(0x14A, 0x176, 1),    one(0x178, 0xFF),
    pairs(0x179, 0x17D, 1),   pairs(0x182, 0x184, 1),   one(0x187, 0x188),         one(0x18B, 0x18C),
    one(0x191, 0x192),        one(0x198, 0x199),        one(0x1A7, 0x1A8),         one(0x1AC, 0x1AD),
    one(0x1AF, 0x1B0),        one(0x1B8, 0x1B9),        one(0x1BC, 0x1BD),         one(0x1F4, 0x1F5),
    one(0x23B, 0x23C),        one(0x241, 0x242),        one(0x376, 0x377),         one(0x3F7, 0x3F8),
    one(0x3FA, 0x3FB),        one(0x18E, 0x1DD),        pairs(0x1A0, 0x1A4, 1),    pairs(0x1B3, 0x1B5, 1),
    one(0x1B7, 0x292),        one(0x1C4, 0x1C6),        one(0x1C7, 0x1C9),         one(0x1CA, 0x1CC),
    one(0x1F1, 0x1F3),        pairs(0x1CD, 0x1DB, 1),   pairs(0x1DE, 0x1EE, 1),    one(0x1F7, 0x1BF),
    pairs(0x1F8, 0x21E, 1),   one(0x220, 0x19E),        pairs(0x222, 0x232, 1),    one(0x23D, 0x19A),
    one(0x243, 0x180),        pairs(0x246, 0x24E, 1),   pairs(0x370, 0x372, 1),    one(0x37F, 0x3F3),
    one(0x386, 0x3AC),        span(0x388, 0x38A, 0x25), one(0x38C, 0x3CC),         span(0x38E, 0x38F, 0x3F),
    span(0x391, 0x3A1, 0x20), span(0x3A3, 0x3AB, 0x20), one(0x3CF, 0x3D7),         pairs(0x3D8, 0x3EE, 1),
    one(0x3F4, 0x3B8),        one(0x3F9, 0x3F2),        span(0x3FD, 0x3FF, -0x82), span(0x400, 0x40F, 0x50),
    span(0x410, 0x42F, 0x20), pairs(0x460, 0x480, 1),   pairs(0x48A, 0x4FE, 1),
};

constexpr std::array UpperRanges = {
    span(0x61, 0x7A, -0x20),   span(0xE0, 0xF6, -0x20),   span(0xF8, 0xFE, -0x20),   one(0xFF, 0x178),
    pairs(0x101, 0x12F, -1),   pairs(0x133, 0x137, -1),   pairs(0x13A, 0x148, -1),   pairs(0x14B, 0x177, -1),
    pairs(0x17A, 0x17E, -1),   one(0x180, 0x243),         pairs(0x183, 0x185, -1),   one(0x188, 0x187),
    one(0x18C, 0x18B),         one(0x192, 0x191),         one(0x199, 0x198),         one(0x1A8, 0x1A7),
    one(0x1AD, 0x1AC),         one(0x1B0, 0x1AF),         one(0x1B9, 0x1B8),         one(0x1BD, 0x1BC),
    one(0x1F5, 0x1F4),         one(0x23C, 0x23B),         one(0x242, 0x241),         one(0x377, 0x376),
    one(0x3F8, 0x3F7),         one(0x3FB, 0x3FA),         one(0x19A, 0x23D),         one(0x19E, 0x220),
    pairs(0x1A1, 0x1A5, -1),   pairs(0x1B4, 0x1B6, -1),   one(0x1BF, 0x1F7),         one(0x1C6, 0x1C4),
    one(0x1C9, 0x1C7),         one(0x1CC, 0x1CA),         one(0x1F3, 0x1F1),         pairs(0x1CE, 0x1DC, -1),
    one(0x1DD, 0x18E),         pairs(0x1DF, 0x1EF, -1),   pairs(0x1F9, 0x21F, -1),   pairs(0x223, 0x233, -1),
    pairs(0x247, 0x24F, -1),   one(0x292, 0x1B7),         pairs(0x371, 0x373, -1),   span(0x37B, 0x37D, 0x82),
    one(0x3AC, 0x386),         span(0x3AD, 0x3AF, -0x25), span(0x3B1, 0x3C1, -0x20), span(0x3C3, 0x3CB, -0x20),
    one(0x3CC, 0x38C),         span(0x3CD, 0x3CE, -0x3F), one(0x3D1, 0x398),         one(0x3D7, 0x3CF),
    pairs(0x3D9, 0x3EF, -1),   one(0x3F2, 0x3F9),         one(0x3F3, 0x37F),         span(0x430, 0x44F, -0x20),
    span(0x450, 0x45F, -0x50), pairs(0x461, 0x481, -1),   pairs(0x48B, 0x4FF, -1),
};

constexpr i32 MappedEnd = 0x500;

// The ranges flattened into one delta per code point below U+0500, so that sorting and searching
// thousands of names costs a table read per code point instead of a walk over the ranges. The
// first range that holds a code point wins, as in the list.
template <std::size_t N>
constexpr std::array<i16, MappedEnd> flatten(const std::array<CaseRange, N>& ranges) {
    std::array<i16, MappedEnd> deltas{};
    std::array<bool, MappedEnd> taken{};
    for (const CaseRange& r : ranges) {
        for (i32 c = r.first; c <= r.last; c += r.step) {
            if (taken[c]) continue;
            taken[c] = true;
            deltas[c] = static_cast<i16>(r.delta);
        }
    }
    return deltas;
}

constexpr std::array<i16, MappedEnd> LowerDeltas = flatten(LowerRanges);
constexpr std::array<i16, MappedEnd> UpperDeltas = flatten(UpperRanges);

inline i32 mapCodePoint(const std::array<i16, MappedEnd>& deltas, i32 codePoint) {
    if (codePoint < 0 || codePoint >= MappedEnd) return codePoint;
    return codePoint + deltas[codePoint];
}

constexpr i32 ReplacementCharacter = 0xFFFD;

}  // namespace

const char* decodeCodePoint(const char* text, i32& codePoint) {
    const i32 b = static_cast<i8>(text[0]);
    if (b == 0) {
        // The end: stay on the NUL so that a caller that decodes once more reads 0 again.
        codePoint = 0;
        return text;
    }
    int length = 1;
    i32 value = b;
    if ((b & 0xF8) == 0xF0) {
        length = 4;
        value = b & 0x7;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        value = b & 0xF;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2;
        value = b & 0x1F;
    }
    for (int i = 1; i < length; ++i) {
        const u8 next = static_cast<u8>(text[i]);
        if (next == 0) {
            // Cut short by the end of the text: stop at the NUL, never past it.
            codePoint = ReplacementCharacter;
            return text + i;
        }
        value = (value << 6) | (next & 0x3F);
    }
    codePoint = value;
    return text + length;
}

i32 toLowerCodePoint(i32 codePoint) { return mapCodePoint(LowerDeltas, codePoint); }
i32 toUpperCodePoint(i32 codePoint) { return mapCodePoint(UpperDeltas, codePoint); }

int compareCaseless(const char* a, const char* b) {
    for (;;) {
        i32 x = 0;
        i32 y = 0;
        a = decodeCodePoint(a, x);
        b = decodeCodePoint(b, y);
        if (x == 0 && y == 0) return 0;
        const i32 lowerX = toLowerCodePoint(x);
        const i32 lowerY = toLowerCodePoint(y);
        if (lowerX == lowerY || toUpperCodePoint(x) == toUpperCodePoint(y)) continue;
        return lowerX < lowerY ? -1 : 1;
    }
}

std::u32string lowerCodePoints(const char* text) {
    std::u32string out;
    while (*text != 0) {
        i32 codePoint = 0;
        text = decodeCodePoint(text, codePoint);
        out.push_back(static_cast<char32_t>(toLowerCodePoint(codePoint)));
    }
    return out;
}

bool containsCaseless(const char* text, const char* needle) {
    if (*needle == 0) return true;
    const std::u32string haystack = lowerCodePoints(text);
    const std::u32string wanted = lowerCodePoints(needle);
    return std::search(haystack.begin(), haystack.end(), wanted.begin(), wanted.end()) != haystack.end();
}

}  // namespace utf8
