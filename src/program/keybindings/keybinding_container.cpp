#include "program/keybindings/keybinding_container.h"

#include "util/error.h"
#include "util/json/json.h"
#include "util/str/string_util.h"

namespace {

template <class Item>
Item* firstNamed(std::vector<Item>& items, std::string_view name) {
    for (Item& item : items) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

}  // namespace

KeybindingContainer::KeybindingContainer(std::string_view name, std::string_view label) : name(name), label(label) {}

KeybindingAction& KeybindingContainer::addAction(KeybindingAction action) {
    return actions.emplace_back(std::move(action));
}

KeybindingContainer& KeybindingContainer::addChild(KeybindingContainer child) {
    return children.emplace_back(std::move(child));
}

KeybindingContainer* KeybindingContainer::tryFindContainer(std::string_view childName) {
    return firstNamed(children, childName);
}

const KeybindingContainer* KeybindingContainer::tryFindContainer(std::string_view childName) const {
    return const_cast<KeybindingContainer*>(this)->tryFindContainer(childName);
}

KeybindingAction* KeybindingContainer::tryFindAction(std::string_view actionName) {
    return firstNamed(actions, actionName);
}

const KeybindingAction* KeybindingContainer::tryFindAction(std::string_view actionName) const {
    return const_cast<KeybindingContainer*>(this)->tryFindAction(actionName);
}

KeybindingContainer& KeybindingContainer::findContainer(std::string_view childName) {
    if (KeybindingContainer* child = tryFindContainer(childName)) return *child;
    throwErrorText("Container {} not found", childName);
}

const KeybindingContainer& KeybindingContainer::findContainerOrThrow(std::string_view childName) const {
    return const_cast<KeybindingContainer*>(this)->findContainer(childName);
}

KeybindingAction& KeybindingContainer::findAction(std::string_view actionName) {
    if (KeybindingAction* action = tryFindAction(actionName)) return *action;
    throwErrorText("Keybind {} not found", actionName);
}

const KeybindingAction& KeybindingContainer::findAction(std::string_view actionName) const {
    return const_cast<KeybindingContainer*>(this)->findAction(actionName);
}

KeybindingAction* KeybindingContainer::findActionByPath(std::string_view path) {
    const std::vector<std::string> pieces = str::split(path, '/');
    if (pieces.empty()) return nullptr;
    KeybindingContainer* container = this;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        container = container->tryFindContainer(pieces[i]);
        if (!container) return nullptr;
    }
    return container->tryFindAction(pieces.back());
}

void KeybindingContainer::toJSON(ojson::Object& object) const {
    object.setString("name", name);
    ojson::Array& childArray = object.putArray("children");
    for (const KeybindingContainer& child : children) child.toJSON(childArray.addObject());
    ojson::Array& bindings = object.putArray("keybindings");
    for (const KeybindingAction& action : actions) {
        if (action.isModified()) action.toJSON(bindings.addObject());
    }
}

bool KeybindingContainer::fromJSON(const ojson::Object& object) {
    if (const ojson::String* storedName = object.tryGetString("name"); storedName && storedName->payload() != name) {
        return false;
    }
    // Applies each element that is an object with a string "name" to the first item so named.
    const auto applyNamed = [](const ojson::Array& array, auto& items) {
        for (const ojson::ValuePtr& element : array.payload()) {
            const ojson::Object* entry = element ? element->asObject() : nullptr;
            const ojson::String* entryName = entry ? entry->tryGetString("name") : nullptr;
            if (!entryName) continue;
            if (auto* item = firstNamed(items, entryName->payload())) item->fromJSON(*entry);
        }
    };
    if (const ojson::Array* childArray = object.tryGetArray("children")) applyNamed(*childArray, children);
    if (const ojson::Array* bindings = object.tryGetArray("keybindings")) applyNamed(*bindings, actions);
    return true;
}
