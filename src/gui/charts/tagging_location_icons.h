#pragma once
// Stand-in for the workspace taggings subsystem's table of location icons: the archive path of
// the icon of a tagging location kind.

#include <string>

namespace gui {

// "icons/tagging_location/{name}.webp" for kinds 0 to 6 (circle_filled, circle_outline,
// arrow_thin, arrow, hexagon, pentagon, square); empty for any other kind.
std::string taggingLocationIconPath(int kind);

// The kind drawn as two strokes instead of an icon.
inline constexpr int LocationKindThinArrow = 2;

}  // namespace gui
