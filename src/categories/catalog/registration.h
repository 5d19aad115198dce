#pragma once
// Registers the catalog of tags, labels, kits, tag groups and coding boards.

namespace categories::catalog {

void registerCategories();

}  // namespace categories::catalog
