#include "util/color.h"

#include <algorithm>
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

}  // namespace

namespace Color {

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
