#include "cards/entity_edit/match_name.h"

namespace entity_edit {

std::string automaticMatchName(std::string_view hostTeam, std::string_view guestTeam, std::string_view place,
                               const Date& date) {
    std::string name;
    name.append(hostTeam).append(" - ").append(guestTeam).append(" ").append(place);
    name.append(" (").append(date.toString()).append(")");
    return name;
}

}  // namespace entity_edit
