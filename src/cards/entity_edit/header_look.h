#pragma once
// How the entity edit card's header follows the entity's colour: dark text on a light colour,
// light text otherwise, and a picture per kind behind the avatar.

#include <string_view>

#include "program/entity_kind.h"
#include "util/math/generic_vec.h"

namespace entity_edit {

// Black when red + green + blue is above 1.5, else white (the grey default, exactly 1.5, gets
// white).
Vec3f headerTextColor(const Vec3f& color);

// The background picture of the kind; empty for kinds that show the plain white texture.
std::string_view headerKindPicture(exporter3::EntityKind kind);

}  // namespace entity_edit
