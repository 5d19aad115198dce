#pragma once
// The clip cutting category's entry in the category table: CategoryType::clipCutting.

namespace categories::clip_cutting {

void registerCategories();

}  // namespace categories::clip_cutting
