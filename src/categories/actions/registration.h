#pragma once
// The actions category's entry in the category table: CategoryType::actions.

namespace categories::actions {

void registerCategories();

}  // namespace categories::actions
