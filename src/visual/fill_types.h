#pragma once
// The polygon fill patterns and highlight bottoms by number and name; each names a texture of the
// asset manager.

#include <optional>
#include <string_view>

#include "util/types.h"

namespace visual {

// 0 has no name.
enum class PolygonFillType : i32 {
    none = 1,
    solid = 2,
    striped = 3,
    stripedHoriz = 4,
    stripedVert = 5,
    dotted = 6,
    honeycomb = 7,
};

enum class HighlightBottomType : i32 { standard = 0, sharp = 1, outline = 2, outlineSharp = 3 };

// The empty text for a value without a name.
std::string_view polygonFillTypeName(PolygonFillType type);
std::optional<PolygonFillType> polygonFillTypeFromName(std::string_view name);
std::string_view highlightBottomTypeName(HighlightBottomType type);
std::optional<HighlightBottomType> highlightBottomTypeFromName(std::string_view name);

}  // namespace visual
