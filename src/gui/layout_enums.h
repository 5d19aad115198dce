#pragma once
// The enumerations that layout attributes name, with their text forms. Names are matched exactly
// and with case.

#include <optional>
#include <string_view>

#include "util/types.h"

namespace gui {

enum class AlignHoriz : u32 { Left = 0, Center = 1, Right = 2 };
enum class AlignVert : u32 { Top = 0, Center = 1, Bottom = 2 };
enum class CheckBoxVariant : u32 { Slider = 0, Rectangle = 1, Radio = 2 };
enum class FlowDirection : u32 { Down = 0, Right = 1, BoxRight = 2 };
enum class StretchMode : u32 { None = 0, Children = 1, Parent = 2 };
enum class Orientation : u32 { Horizontal = 0, Vertical = 1 };
enum class SplitMode : u32 { Stretch = 0, Manual = 1 };
// How an image fills its widget.
enum class ImageFill : u32 { Cover = 0, Contain = 1, Stretch = 2 };
// Which side of an image widget follows the picture's aspect.
enum class ImageAutoSizing : u32 { None = 0, Width = 1, Height = 2 };

// "left", "center", "right".
std::optional<AlignHoriz> alignHorizFromName(std::string_view name);
// "top", "center", "bottom".
std::optional<AlignVert> alignVertFromName(std::string_view name);
// "none", "children", "parent".
std::optional<StretchMode> stretchModeFromName(std::string_view name);

// The text forms of the values; the empty text for a value outside the enumeration.
std::string_view alignHorizName(AlignHoriz value);
std::string_view alignVertName(AlignVert value);
std::string_view stretchModeName(StretchMode value);
// "down", "right", "box_right".
std::string_view flowDirectionName(FlowDirection value);

}  // namespace gui
