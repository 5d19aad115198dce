#include "util/color.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

float linearChannel(float c) {
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float mixChannelGamma(float t, float a, float b) {
    return std::pow(std::pow(a, 2.2f) * (1.0f - t) + std::pow(b, 2.2f) * t, 0.45454544f);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A finite float making up the whole word; a leading "+" is allowed.
Optional<float> readWordFloat(std::string_view word) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
        if (!word.empty() && (word.front() == '-' || word.front() == '+')) return {};
    }
    if (word.empty()) return {};
    float value = 0.0f;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return {};
    return value;
}

// Three or four blank-separated numbers, each clamped to 0..1.
Optional<Vec4f> colorFromNumbers(std::string_view text) {
    float components[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i == start) break;
        if (count == 4) return {};
        const Optional<float> value = readWordFloat(text.substr(start, i - start));
        if (!value) return {};
        components[count++] = std::clamp(*value, 0.0f, 1.0f);
    }
    if (count < 3) return {};
    return Vec4f{components[0], components[1], components[2], components[3]};
}

}  // namespace

namespace Color {

Optional<Vec4f> fromText(std::string_view text) {
    if (text.empty() || text.front() == '~') return {};
    if (text.front() == '#') return fromHex(text.substr(1));
    return colorFromNumbers(text);
}

Optional<Vec3f> rgbFromText(std::string_view text) {
    const Optional<Vec4f> color = fromText(text);
    if (!color) return {};
    return Vec3f{color->x, color->y, color->z};
}

Optional<Rgba8> parseHex(std::string_view text) {
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return {};
    u32 value = 0;
    for (char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0) return {};
        value = (value << 4) | static_cast<u32>(digit);
        if (text.size() == 3) value = (value << 4) | static_cast<u32>(digit);
    }
    const auto byte = [&](int shift) { return static_cast<u8>((value >> shift) & 0xFF); };
    if (text.size() == 8) return Rgba8{byte(24), byte(16), byte(8), byte(0)};
    return Rgba8{byte(16), byte(8), byte(0), 255};
}

Optional<Vec4f> fromHex(std::string_view text) {
    const Optional<Rgba8> bytes = parseHex(text);
    if (!bytes) return {};
    return Vec4f{bytes->r / 255.0f, bytes->g / 255.0f, bytes->b / 255.0f, bytes->a / 255.0f};
}

Vec4f mixGamma(float t, Vec4f a, Vec4f b) {
    return {mixChannelGamma(t, a.x, b.x), mixChannelGamma(t, a.y, b.y), mixChannelGamma(t, a.z, b.z),
            a.w * (1.0f - t) + b.w * t};
}

Vec4f lighten(Vec4f color, float amount) {
    if (amount < 0) {
        const float keep = 1.0f + amount;
        return {color.x * keep, color.y * keep, color.z * keep, color.w};
    }
    const auto towardsWhite = [&](float c) { return c + (1.0f - c) * amount; };
    return {towardsWhite(color.x), towardsWhite(color.y), towardsWhite(color.z), color.w};
}

float relativeLuminance(Vec4f color) {
    return 0.2126f * linearChannel(color.x) + 0.7152f * linearChannel(color.y) + 0.0722f * linearChannel(color.z);
}

float contrastRatio(Vec4f a, Vec4f b) {
    const float la = relativeLuminance(a);
    const float lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Color
