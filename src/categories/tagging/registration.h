#pragma once
// The tagging category's entry in the category table: CategoryType::tagging.

namespace categories::tagging {

void registerCategories();

}  // namespace categories::tagging
