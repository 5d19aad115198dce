#pragma once
// The welcome category's entry in the category table: CategoryType::welcome.

namespace categories::welcome {

void registerCategories();

}  // namespace categories::welcome
