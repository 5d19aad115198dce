#include "categories/statistics/registration.h"

namespace categories::statistics {

void registerCategories() {}

}  // namespace categories::statistics
