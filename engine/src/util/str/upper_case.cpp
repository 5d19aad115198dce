#include "util/str/upper_case.h"

#include "util/str/utf8_case.h"

namespace str {

namespace {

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
    // One case table for the whole program: the caseless comparison's.
    if (c > 0x10FFFF) return c;
    return static_cast<char32_t>(utf8::toUpperCodePoint(static_cast<i32>(c)));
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
