#pragma once
// Every category library's registration at once, for the executable. The definition is generated
// by the build from the folders under src/categories/ (CMakeLists.txt there): each folder <name>
// declares categories::<name>::registerCategories() in its registration.h.

namespace categories {

void registerAll();

}  // namespace categories
