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

void ElementRegistry::add(std::string name, ElementFactory factory, AttributeTable attributes) {
    kinds_.insert_or_assign(std::move(name), ElementKind{std::move(factory), std::move(attributes)});
}

bool ElementRegistry::remove(std::string_view name) {
    const auto found = kinds_.find(name);
    if (found == kinds_.end()) return false;
    kinds_.erase(found);
    return true;
}

ElementFactory* ElementRegistry::find(std::string_view name) {
    const auto found = kinds_.find(name);
    return found == kinds_.end() ? nullptr : &found->second.factory;
}

ElementKind* ElementRegistry::kind(std::string_view name) {
    const auto found = kinds_.find(name);
    return found == kinds_.end() ? nullptr : &found->second;
}

std::vector<std::string> ElementRegistry::names() const {
    std::vector<std::string> result;
    result.reserve(kinds_.size());
    for (const auto& entry : kinds_) result.push_back(entry.first);
    return result;
}

void applyTableAttribute(XmlLayout& layout, std::span<const AttributeEntry> table, const Shared<Widget>& widget,
                         std::string_view name, std::string_view value) {
    if (const AttributeEntry* entry = findAttribute(table, name))
        entry->apply(*widget, AttributeValue{widget->root.get(), name, value});
    else
        layout.applyCommonAttribute(widget, name, value);
}

}  // namespace gui
