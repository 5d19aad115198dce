#pragma once
// Registers the players-and-teams category.

namespace categories::players_and_teams {

void registerCategories();

}  // namespace categories::players_and_teams
