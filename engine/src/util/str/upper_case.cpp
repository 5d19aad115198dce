#include "util/str/upper_case.h"

namespace str {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

constexpr Range kMinus0x20[] = {{0x61, 0x7A},   {0xE0, 0xF6},   {0xF8, 0xFE},
                                {0x3B1, 0x3C1}, {0x3C3, 0x3CB}, {0x430, 0x44F}};

// Pairs where the lower-case letter is the odd code point after its capital.
constexpr Range kOddToEven[] = {{0x100, 0x12F}, {0x132, 0x137}, {0x14A, 0x177}, {0x182, 0x185},
                                {0x1A0, 0x1A5}, {0x1DE, 0x1EF}, {0x1F8, 0x21F}, {0x222, 0x233},
                                {0x246, 0x24F}, {0x3D8, 0x3EF}, {0x460, 0x481}, {0x48A, 0x4FF}};

// Pairs where the lower-case letter is the even code point after its capital.
constexpr Range kEvenToOdd[] = {{0x139, 0x148}, {0x179, 0x17E}, {0x1AF, 0x1B0}, {0x1B3, 0x1B6},
                                {0x1CD, 0x1DC}};

struct Single {
    char32_t lower;
    char32_t upper;
};

constexpr Single kSingles[] = {
    {0xFF, 0x178},   {0x180, 0x243},  {0x188, 0x187},  {0x18C, 0x18B},  {0x192, 0x191},  {0x199, 0x198},
    {0x19A, 0x23D},  {0x19E, 0x220},  {0x1A8, 0x1A7},  {0x1AD, 0x1AC},  {0x1B9, 0x1B8},  {0x1BD, 0x1BC},
    {0x1BF, 0x1F7},  {0x1C6, 0x1C4},  {0x1C9, 0x1C7},  {0x1CC, 0x1CA},  {0x1DD, 0x18E},  {0x1F3, 0x1F1},
    {0x1F5, 0x1F4},  {0x23C, 0x23B},  {0x242, 0x241},  {0x292, 0x1B7},  {0x371, 0x370},  {0x373, 0x372},
    {0x377, 0x376},  {0x37B, 0x3FD},  {0x37C, 0x3FE},  {0x37D, 0x3FF},  {0x3AC, 0x386},  {0x3AD, 0x388},
    {0x3AE, 0x389},  {0x3AF, 0x38A},  {0x3CC, 0x38C},  {0x3CD, 0x38E},  {0x3CE, 0x38F},  {0x3D1, 0x398},
    {0x3D7, 0x3CF},  {0x3F2, 0x3F9},  {0x3F3, 0x37F},  {0x3F8, 0x3F7},  {0x3FB, 0x3FA},
};

constexpr bool inRange(char32_t c, Range r) { return c >= r.first && c <= r.last; }

std::size_t encodedLength(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void encodeInto(char32_t c, unsigned char* out, std::size_t length) {
    switch (length) {
        case 1: out[0] = static_cast<unsigned char>(c); break;
        case 2:
            out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
            out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            break;
        case 3:
            out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
            out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            break;
        default:
            out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
            out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            break;
    }
}

}  // namespace

char32_t upperCaseCodePoint(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    if (c > 0x4FF) return c;  // beyond Cyrillic nothing is mapped
    for (Range r : kMinus0x20)
        if (inRange(c, r)) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    for (Range r : kOddToEven)
        if (inRange(c, r)) return (c & 1) ? c - 1 : c;
    for (Range r : kEvenToOdd)
        if (inRange(c, r)) return (c & 1) ? c : c - 1;
    for (Single s : kSingles)
        if (s.lower == c) return s.upper;
    return c;
}

void upperCaseInPlace(char* text, std::size_t size) {
    auto* bytes = reinterpret_cast<unsigned char*>(text);
    std::size_t pos = 0;
    while (pos < size) {
        const unsigned char lead = bytes[pos];
        std::size_t length = 1;
        char32_t codePoint = lead;
        if ((lead & 0xF8) == 0xF0) length = 4, codePoint = lead & 0x07;
        else if ((lead & 0xF0) == 0xE0) length = 3, codePoint = lead & 0x0F;
        else if ((lead & 0xE0) == 0xC0) length = 2, codePoint = lead & 0x1F;
        if (length > size - pos) return;
        for (std::size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (bytes[pos + i] & 0x3F);
        if (codePoint == 0) return;

        const char32_t upper = upperCaseCodePoint(codePoint);
        // An overlong sequence would need fewer bytes for its capital; leave it as it is so the
        // length and the following text stay intact.
        if (upper != codePoint && encodedLength(upper) == length) encodeInto(upper, bytes + pos, length);
        pos += length;
    }
}

}  // namespace str
