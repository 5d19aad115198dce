#include "categories/players_and_teams/players_and_teams_layout_contracts.h"

#include "gui/layout/layout_contract.h"

namespace category {

void registerPlayersAndTeamsLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add({PlayersAndTeamsLayout,
                   {{"split_teams", gui::WidgetType::Empty}, {"split_players", gui::WidgetType::Empty}}});
}

}  // namespace category
