#pragma once
// Colour conversions of the colour selector, also used by charts and drawing objects: HSV and RGB
// (every value 0..1), and the "#RRGGBB" text the selector shows and reads.

#include <optional>
#include <string>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

// Defined beside the heatmap, its first user (charts/heatmap_grid.cpp).
Vec3f hsvToRgb(float hue, float saturation, float value);
// (hue, saturation, value); grey colours give hue 0 and saturation 0.
Vec3f rgbToHsv(float r, float g, float b);
inline Vec3f rgbToHsv(Vec3f rgb) { return rgbToHsv(rgb.x, rgb.y, rgb.z); }

// "#RRGGBB" of the components times 255, truncated toward zero (and kept within 0..255).
std::string colorHexText(Vec3f rgb);
// "#RGB", "#RRGGBB" or "#RRGGBBAA" in either case (the alpha ignored). Empty for anything else,
// the empty text and a text without the "#" included.
std::optional<Vec3f> parseHexColor(std::string_view text);

}  // namespace gui
