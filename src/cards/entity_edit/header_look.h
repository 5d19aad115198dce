#pragma once
// How the entity edit card's header follows the entity's colour: dark text on a light colour,
// light text otherwise, and a picture per kind behind the avatar.

#include <string_view>
#include <vector>

#include "program/entity_kind.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

namespace entity_edit {

// Black when red + green + blue is above 1.5, else white (the grey default, exactly 1.5, gets
// white).
Vec3f headerTextColor(const Vec3f& color);

// The background picture of the kind; empty for kinds that show the plain white texture.
std::string_view headerKindPicture(exporter3::EntityKind kind);

}  // namespace entity_edit

namespace entity_edit {

struct HeaderMenuEntry {
    u32 id = 0;
    std::string_view text;
    std::string_view icon;
    // Theme colour name of the icon; empty for the default.
    std::string_view iconColor;
    friend bool operator==(const HeaderMenuEntry&, const HeaderMenuEntry&) = default;
};

// The header menu: 1 colour (only when the entity's row was found and carries a colour), then
// for players and teams 3 remove avatar when one is shown, else 2 set avatar.
std::vector<HeaderMenuEntry> headerMenuEntries(exporter3::EntityKind kind, bool hasColor, bool showsAvatar);

}  // namespace entity_edit
