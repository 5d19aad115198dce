#include "util/str/utf.h"

#include <iterator>

#include <utf8cpp/utf8.h>

namespace str {

namespace {

constexpr bool isLeadSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool isTrailSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
constexpr bool isValidCodePoint(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// Reads little-endian 16-bit units; an odd last byte is ignored.
std::u16string littleEndianUnits(const unsigned char* bytes, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return units;
}

}  // namespace

std::u32string utf8ToUtf32(std::string_view text) {
    if (utf8::find_invalid(text.begin(), text.end()) != text.end()) return {};
    std::u32string result;
    result.reserve(text.size());
    utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(result));
    return result;
}

std::string utf32ToUtf8(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text) {
        if (!isValidCodePoint(c)) return {};
        utf8::unchecked::append(static_cast<utf8::uint32_t>(c), std::back_inserter(result));
    }
    return result;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isTrailSurrogate(c)) return {};
        if (isLeadSurrogate(c)) {
            if (i + 1 >= text.size() || !isTrailSurrogate(text[i + 1])) return {};
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        utf8::unchecked::append(static_cast<utf8::uint32_t>(c), std::back_inserter(result));
    }
    return result;
}

void appendUtf8(std::u32string& out, std::string_view text) {
    auto it = text.begin();
    while (it != text.end()) out.push_back(static_cast<char32_t>(utf8::next(it, text.end())));
}

Optional<std::string> decodeText(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size < 5) return {};
    const auto copied = [&] { return std::string(reinterpret_cast<const char*>(bytes), size); };
    const auto fromUtf16 = [&] { return utf16ToUtf8(littleEndianUnits(bytes, size)); };
    const unsigned char b0 = bytes[0], b1 = bytes[1];

    if (b0 == 0xFE && b1 == 0xFF) return {};  // UTF-16 big-endian
    if (b0 == 0x00) {
        if (b1 == 0x00) return {};  // UTF-32 big-endian
        return copied();
    }
    if (b0 == 0xFF && b1 == 0xFE) {
        if (bytes[2] == 0x00 && bytes[3] == 0x00) return {};  // UTF-32 little-endian
        return fromUtf16();  // the mark is kept as U+FEFF
    }
    if (b0 == 0xEF && b1 == 0xBB) {
        if (bytes[2] == 0xBF) return std::string(reinterpret_cast<const char*>(bytes) + 3, size - 3);
        return copied();
    }
    if (b1 == 0x00) return fromUtf16();  // UTF-16 little-endian without a mark
    return copied();
}

std::string shortenList(const std::vector<std::string_view>& items, u32 maxChars) {
    std::u32string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        appendUtf8(text, items[i]);
        if (i + 1 < items.size()) text += U", ";
    }
    if (maxChars != 0 && text.size() > maxChars) {
        text.resize(maxChars);
        text += U"(...)";
    }
    return utf32ToUtf8(text);
}

std::string shortenList(const std::vector<std::string>& items, u32 maxChars) {
    return shortenList(std::vector<std::string_view>(items.begin(), items.end()), maxChars);
}

}  // namespace str
