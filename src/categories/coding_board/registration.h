#pragma once
// The coding board editor's folder in the category table.

namespace categories::coding_board {

void registerCategories();

}  // namespace categories::coding_board
