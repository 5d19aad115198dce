#pragma once
// Triangle lists of a rounded rectangle centred on the origin, for Polyline: the filled box and
// an outline of a given width centred on the box's edge. The radius is limited to half the
// shorter side.

#include <vector>

#include "util/math/generic_vec.h"

namespace visual {

std::vector<Vec2f> roundedRectFill(Vec2f size, float radius);
// Empty for a width of 0 or less.
std::vector<Vec2f> roundedRectOutline(Vec2f size, float radius, float lineWidth);

}  // namespace visual
