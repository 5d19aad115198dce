#include "util/base64.h"

#include <array>

#include "util/error.h"

namespace base64 {

namespace {

constexpr std::string_view kStandardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kStandardPadding = '=';
constexpr char kUrlPadding = '.';
constexpr unsigned char kInvalid = 0xFF;

// One value table for both alphabets, so texts of either (or of both mixed) decode.
constexpr std::array<unsigned char, 256> kValues = [] {
    std::array<unsigned char, 256> values{};
    values.fill(kInvalid);
    for (unsigned char i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(kStandardAlphabet[i])] = i;
        values[static_cast<unsigned char>(kUrlAlphabet[i])] = i;
    }
    return values;
}();

[[noreturn]] void invalidInput() { throwRuntimeError("Input is not valid base64-encoded data."); }

unsigned valueAt(std::string_view text, std::size_t pos) {
    const unsigned char value = kValues[static_cast<unsigned char>(text[pos])];
    if (value == kInvalid) invalidInput();
    return value;
}

bool isPadding(char c) { return c == kStandardPadding || c == kUrlPadding; }

std::string withLineBreaks(std::string text, std::size_t lineLength) {
    if (text.size() <= lineLength) return text;
    std::string result;
    result.reserve(text.size() + text.size() / lineLength);
    for (std::size_t pos = 0; pos < text.size(); pos += lineLength) {
        if (pos > 0) result += '\n';
        result.append(text, pos, lineLength);
    }
    return result;
}

std::string decodeGroups(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t p = 0; p < text.size(); p += 4) {
        if (p + 1 >= text.size()) invalidInput();  // a lone character cannot hold a byte
        const unsigned c0 = valueAt(text, p);
        const unsigned c1 = valueAt(text, p + 1);
        bytes += static_cast<char>((c0 << 2) | (c1 >> 4));
        if (p + 2 >= text.size() || isPadding(text[p + 2])) continue;
        const unsigned c2 = valueAt(text, p + 2);
        bytes += static_cast<char>(((c1 & 15) << 4) | (c2 >> 2));
        if (p + 3 >= text.size() || isPadding(text[p + 3])) continue;
        const unsigned c3 = valueAt(text, p + 3);
        bytes += static_cast<char>(((c2 & 3) << 6) | c3);
    }
    return bytes;
}

}  // namespace

std::string encode(const void* data, std::size_t length, bool url) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::string_view alphabet = url ? kUrlAlphabet : kStandardAlphabet;
    const char padding = url ? kUrlPadding : kStandardPadding;

    std::string text;
    text.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        text += alphabet[b0 >> 2];
        text += alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        text += alphabet[((b1 & 15) << 2) | (b2 >> 6)];
        text += alphabet[b2 & 63];
    }
    if (length - i == 2) {
        const unsigned b0 = bytes[i], b1 = bytes[i + 1];
        text += alphabet[b0 >> 2];
        text += alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        text += alphabet[(b1 & 15) << 2];
        text += padding;
    } else if (length - i == 1) {
        const unsigned b0 = bytes[i];
        text += alphabet[b0 >> 2];
        text += alphabet[(b0 & 3) << 4];
        text += padding;
        text += padding;
    }
    return text;
}

std::string encodeString(const std::string& bytes, bool url) { return encode(bytes.data(), bytes.size(), url); }

std::string encodeView(std::string_view bytes, bool url) { return encode(bytes.data(), bytes.size(), url); }

std::string decode(const std::string& text, bool removeLineBreaks) {
    return decodeView(text, removeLineBreaks);
}

std::string decodeView(std::string_view text, bool removeLineBreaks) {
    if (!removeLineBreaks) return decodeGroups(text);
    std::string joined;
    joined.reserve(text.size());
    for (char c : text)
        if (c != '\n') joined += c;
    return decodeGroups(joined);
}

std::string encodePem(std::string_view bytes) { return withLineBreaks(encodeView(bytes), 64); }

std::string encodeMime(std::string_view bytes) { return withLineBreaks(encodeView(bytes), 76); }

}  // namespace base64
