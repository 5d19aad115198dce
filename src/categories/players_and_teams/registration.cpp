#include "categories/players_and_teams/registration.h"

#include "app/categories/category_registry.h"
#include "categories/players_and_teams/players_and_teams_category.h"

namespace categories::players_and_teams {

void registerCategories() {
    app::registerCategory(app::CategoryType::players, [](app::Program& program, app::CategoryType, gui::Widget&) {
        return uniqptr<app::Category>(std::make_unique<category::PlayersAndTeams>(program));
    });
}

}  // namespace categories::players_and_teams
