#include "gui/color/color_conversions.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "util/color.h"

namespace gui {

namespace {

u8 toByte(float component) { return static_cast<u8>(std::clamp(static_cast<int>(255.0f * component), 0, 255)); }

}  // namespace

Vec3f rgbToHsv(float r, float g, float b) {
    const float max = std::max({r, g, b});
    const float chroma = max - std::min({r, g, b});
    if (chroma < 0.00001f || !(max > 0.0f)) return {0.0f, 0.0f, max};
    float sixths = 0.0f;
    if (r == max) sixths = (g - b) / chroma;
    else if (g == max) sixths = (b - r) / chroma + 2.0f;
    else sixths = (r - g) / chroma + 4.0f;
    float degrees = sixths * 60.0f;
    if (degrees < 0.0f) degrees += 360.0f;
    return {degrees / 360.0f, chroma / max, max};
}

std::string colorHexText(Vec3f rgb) { return fmt::format("#{:02X}{:02X}{:02X}", toByte(rgb.x), toByte(rgb.y), toByte(rgb.z)); }

std::optional<Vec3f> parseHexColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    const Optional<Vec4f> colour = Color::fromHex(text.substr(1));
    if (!colour) return std::nullopt;
    return Vec3f{colour->x, colour->y, colour->z};
}

}  // namespace gui
