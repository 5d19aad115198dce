#pragma once
// Colour functions. A colour is a Vec4f of red, green, blue and alpha, each nominally 0 to 1;
// nothing here clamps. Only the hex parser deals in 8-bit components.

#include <string_view>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace Color {

struct Rgba8 {
    u8 r = 0;
    u8 g = 0;
    u8 b = 0;
    u8 a = 255;

    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

// "rgb" (each digit doubled), "rrggbb" or "rrggbbaa"; alpha 255 unless given. The digits alone:
// callers strip a leading "#" themselves. Empty for any other length or a non-hex character.
Optional<Rgba8> parseHex(std::string_view text);
// parseHex with every component divided by 255.
Optional<Vec4f> fromHex(std::string_view text);

// The colour text of records and layouts without theme names:
//   "#RGB", "#RRGGBB", "#RRGGBBAA"  hex digits of either case, alpha 1 unless given;
//   "r g b" or "r g b a"      numbers separated by blanks, each clamped to 0..1, alpha 1 unless
//                             given.
// Anything else (a "~" theme name included) is refused.
Optional<Vec4f> fromText(std::string_view text);
// The same with the alpha dropped.
Optional<Vec3f> rgbFromText(std::string_view text);

// Mix of a (t = 0) and b (t = 1) in linear light (gamma 2.2); alpha mixes linearly. t is not clamped.
Vec4f mixGamma(float t, Vec4f a, Vec4f b);
// amount > 0 moves red, green and blue towards white (1 gives white), amount < 0 towards black
// (-1 gives black). Alpha is kept.
Vec4f lighten(Vec4f color, float amount);
// WCAG 2.0 relative luminance of red, green and blue; alpha is ignored.
float relativeLuminance(Vec4f color);
// WCAG contrast ratio of the two luminances, 1 to 21, whichever order.
float contrastRatio(Vec4f a, Vec4f b);

}  // namespace Color
