#pragma once
// The automatic name of a match: "H - G place (date)", nothing trimmed, so a side without a team
// leaves its empty text in place.

#include <string>
#include <string_view>

#include "util/date.h"

namespace entity_edit {

std::string automaticMatchName(std::string_view hostTeam, std::string_view guestTeam, std::string_view place,
                               const Date& date);

}  // namespace entity_edit
