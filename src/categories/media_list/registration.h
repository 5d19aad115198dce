#pragma once
// The media list category's entry in the category table: CategoryType::mediaList.

namespace categories::media_list {

void registerCategories();

}  // namespace categories::media_list
