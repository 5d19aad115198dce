#include "categories/coding_board/registration.h"

namespace categories::coding_board {

// The board editing rules of this folder are plain functions over the board record; the editor
// screen that drives them enters the category table here.
void registerCategories() {}

}  // namespace categories::coding_board
