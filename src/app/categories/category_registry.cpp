#include "app/categories/category_registry.h"

#include <unordered_map>

#include "app/categories/placeholder.h"

namespace app {

namespace {

// Made on first use, not at static initialisation: registration may run from any library.
std::unordered_map<CategoryType, CategoryFactory>& factories() {
    static std::unordered_map<CategoryType, CategoryFactory> table;
    return table;
}

}  // namespace

void registerCategory(CategoryType type, CategoryFactory factory) { factories()[type] = std::move(factory); }

void unregisterCategory(CategoryType type) { factories().erase(type); }

bool isCategoryRegistered(CategoryType type) { return factories().contains(type); }

uniqptr<Category> makeCategory(Program& program, CategoryType type, gui::Widget& categoryPanel) {
    const auto found = factories().find(type);
    if (found == factories().end() || !found->second) return std::make_unique<PlaceholderCategory>(type, categoryPanel);
    return found->second(program, type, categoryPanel);
}

}  // namespace app
