#pragma once
// The static drawing category's entry in the category table: CategoryType::staticDrawing.

namespace categories::static_drawing {

void registerCategories();

}  // namespace categories::static_drawing
