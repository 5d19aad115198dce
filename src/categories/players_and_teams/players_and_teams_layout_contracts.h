#pragma once
// The players-and-teams layout and the widgets (id and kind) its screen fetches.

namespace gui {
class LayoutContracts;
}

namespace category {

inline constexpr const char* PlayersAndTeamsLayout = "layouts/category/players_and_teams.xml";

void registerPlayersAndTeamsLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace category
