#include "gui/layout/element_registry.h"

namespace gui {

ElementRegistry& ElementRegistry::global() {
    static ElementRegistry registry = [] {
        ElementRegistry toolkit;
        registerToolkitElements(toolkit);
        return toolkit;
    }();
    return registry;
}

void ElementRegistry::add(std::string name, ElementFactory factory) {
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

bool ElementRegistry::remove(std::string_view name) {
    const auto found = factories_.find(name);
    if (found == factories_.end()) return false;
    factories_.erase(found);
    return true;
}

ElementFactory* ElementRegistry::find(std::string_view name) {
    const auto found = factories_.find(name);
    return found == factories_.end() ? nullptr : &found->second;
}

std::vector<std::string> ElementRegistry::names() const {
    std::vector<std::string> result;
    result.reserve(factories_.size());
    for (const auto& entry : factories_) result.push_back(entry.first);
    return result;
}

}  // namespace gui
