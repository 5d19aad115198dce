#pragma once
// The new-project wizard's entry in the category table: CategoryType::wizard.

namespace categories::wizard {

void registerCategories();

}  // namespace categories::wizard
