#pragma once
// The ring marker's seven shapes: stored by their key text, each with its model and, for some,
// an inner glow texture and a dropdown entry. Shapes 4 to 6 are symbols that face the camera.

#include <optional>
#include <string_view>

#include "util/types.h"

namespace gui {
class DropdownList;
}

namespace visual {

enum class RingShape : i32 {
    circle = 0,
    smallCircle = 1,
    square = 2,
    triangle = 3,
    cross = 4,
    checkMark = 5,
    questionMark = 6,
};
inline constexpr int RingShapeCount = 7;

// "circle" ... "question_mark"; "" outside 0..6.
std::string_view ringShapeName(RingShape shape);
// The shape whose key equals the text exactly (case and length included).
std::optional<RingShape> ringShapeFromName(std::string_view name);
bool isRingSymbol(RingShape shape);
// "dynamic_drawing/ring/{}_inner.webp" for circle, square and triangle; "" for the others.
std::string_view ringInnerTexturePath(RingShape shape);
// The dropdown's icon and label key; "" for the small circle, which the dropdown does not offer.
std::string_view ringDropdownIconPath(RingShape shape);
std::string_view ringDropdownLabelKey(RingShape shape);

}  // namespace visual
