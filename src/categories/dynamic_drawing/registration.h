#pragma once
// The dynamic drawing categories' entry in the category table. Their screens are still to come;
// until then the placeholder screen shows for CategoryType::dynamicDrawing*.

namespace categories::dynamic_drawing {

void registerCategories();

}  // namespace categories::dynamic_drawing
