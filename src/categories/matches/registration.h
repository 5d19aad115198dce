#pragma once
// Registers the matches category.

namespace categories::matches {

void registerCategories();

}  // namespace categories::matches
