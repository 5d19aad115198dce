#include "categories/dynamic_drawing/registration.h"

namespace categories::dynamic_drawing {

void registerCategories() {}

}  // namespace categories::dynamic_drawing
