#pragma once
// The colour syntax shared by layout files, the theme file and a few records:
//   "~name"                   a theme colour of the root (alpha taken over);
//   "#RGB", "#RRGGBB", "#RRGGBBAA"  hex digits of either case, alpha 1 unless given;
//   "r g b" or "r g b a"      numbers separated by blanks, each clamped to 0..1, alpha 1 unless
//                             given.
// A colour is a Vec4f of red, green, blue and alpha. Everything but the theme names is
// Color::fromText (util/color.h).

#include <string_view>

#include "util/color.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"

namespace gui {

class Root;

// With a null root a "~" text is refused. An undefined theme name is refused after the root's
// "Requested invalid color name: {}" warning.
Optional<Vec4f> colorFromText(const Root* root, std::string_view text);

}  // namespace gui
