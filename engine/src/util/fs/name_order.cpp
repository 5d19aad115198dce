#include "util/fs/name_order.h"

#include "util/types.h"

namespace fs {

namespace {

constexpr bool in(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }
constexpr bool isEven(char32_t c) { return (c & 1) == 0; }

// Stray bytes are placed below every character in the key, keeping their own order: their
// signed byte values -128..-1 become 0..127, characters move up by 128.
constexpr char32_t kCharacterBase = 128;

char32_t strayByteKey(u8 byte) { return static_cast<char32_t>(static_cast<i8>(byte) + 128); }

struct Pair {
    char32_t from;
    char32_t to;
};

constexpr Pair kSingleLowerCase[] = {
    {0x0178, 0x00FF}, {0x018E, 0x01DD}, {0x01B7, 0x0292}, {0x01C4, 0x01C6}, {0x01C7, 0x01C9},
    {0x01CA, 0x01CC}, {0x01F1, 0x01F3}, {0x01F7, 0x01BF}, {0x0220, 0x019E}, {0x023D, 0x019A},
    {0x0243, 0x0180}, {0x037F, 0x03F3}, {0x0386, 0x03AC}, {0x0388, 0x03AD}, {0x0389, 0x03AE},
    {0x038A, 0x03AF}, {0x038C, 0x03CC}, {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x03CF, 0x03D7},
    {0x03F4, 0x03B8}, {0x03F9, 0x03F2}, {0x03FD, 0x037B}, {0x03FE, 0x037C}, {0x03FF, 0x037D},
};

// Capital letters at even code points, small ones at the odd code point above.
bool isEvenCapitalRange(char32_t c) {
    return in(c, 0x0100, 0x012F) || in(c, 0x0132, 0x0137) || in(c, 0x014A, 0x0177) ||
           in(c, 0x0182, 0x0185) || in(c, 0x0198, 0x0199) || in(c, 0x01A0, 0x01A5) ||
           in(c, 0x01AC, 0x01AD) || in(c, 0x01B8, 0x01B9) || in(c, 0x01BC, 0x01BD) ||
           in(c, 0x01DE, 0x01EF) || in(c, 0x01F4, 0x01F5) || in(c, 0x01F8, 0x021F) ||
           in(c, 0x0222, 0x0233) || in(c, 0x0246, 0x024F) || in(c, 0x0370, 0x0373) ||
           in(c, 0x0376, 0x0377) || in(c, 0x03D8, 0x03EF) || in(c, 0x03FA, 0x03FB) ||
           in(c, 0x0460, 0x0481) || in(c, 0x048A, 0x04FF);
}

// Capital letters at odd code points, small ones at the even code point above.
bool isOddCapitalRange(char32_t c) {
    return in(c, 0x0139, 0x0148) || in(c, 0x0179, 0x017E) || in(c, 0x0187, 0x0188) ||
           in(c, 0x018B, 0x018C) || in(c, 0x0191, 0x0192) || in(c, 0x01A7, 0x01A8) ||
           in(c, 0x01AF, 0x01B0) || in(c, 0x01B3, 0x01B6) || in(c, 0x01CD, 0x01DC) ||
           in(c, 0x023B, 0x023C) || in(c, 0x0241, 0x0242) || in(c, 0x03F7, 0x03F8);
}

char32_t lowerCase(char32_t c) {
    if (c >= 0x0500) return c;
    if (in(c, 0x0041, 0x005A) || (in(c, 0x00C0, 0x00DE) && c != 0x00D7) ||
        (in(c, 0x0391, 0x03AB) && c != 0x03A2) || in(c, 0x0410, 0x042F)) {
        return c + 0x20;
    }
    if (in(c, 0x0400, 0x040F)) return c + 0x50;
    if (isEvenCapitalRange(c)) return isEven(c) ? c + 1 : c;
    if (isOddCapitalRange(c)) return isEven(c) ? c : c + 1;
    for (const Pair& pair : kSingleLowerCase) {
        if (pair.from == c) return pair.to;
    }
    return c;
}

// Number of bytes of the character led by this byte; 1 for a byte that leads nothing.
std::size_t sequenceLength(u8 lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

char32_t foldCase(char32_t codePoint) {
    // Upper-casing takes U+03D1 to U+0398, whose lower case is U+03B8; folding all four theta
    // forms to one value keeps "equal ignoring case" transitive.
    if (codePoint == 0x03D1) return 0x03B8;
    return lowerCase(codePoint);
}

std::u32string nameSortKey(std::string_view name) {
    std::u32string key;
    key.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        u8 lead = static_cast<u8>(name[i]);
        if (lead < 0x80) {
            key.push_back(kCharacterBase + foldCase(lead));
            ++i;
            continue;
        }
        std::size_t length = sequenceLength(lead);
        bool complete = length > 1 && i + length <= name.size();
        for (std::size_t k = 1; complete && k < length; ++k) {
            complete = (static_cast<u8>(name[i + k]) & 0xC0) == 0x80;
        }
        if (!complete) {
            key.push_back(strayByteKey(lead));
            ++i;
            continue;
        }
        char32_t value = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<u8>(name[i + k]) & 0x3F);
        key.push_back(kCharacterBase + foldCase(value));
        i += length;
    }
    return key;
}

bool nameLess(std::string_view a, std::string_view b) {
    std::u32string keyA = nameSortKey(a);
    std::u32string keyB = nameSortKey(b);
    if (keyA != keyB) return keyA < keyB;
    return a < b;
}

}  // namespace fs
