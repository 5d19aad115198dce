#pragma once
// The statistics pieces other categories embed (the report editor and its live input). No
// category of its own registers yet.

namespace categories::statistics {

void registerCategories();

}  // namespace categories::statistics
