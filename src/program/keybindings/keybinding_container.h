#pragma once
// A named group of keyboard actions (one per screen or tool) with its child groups. The
// program's registry root is a container named "root" built from the default table.
//
// Names need not be unique: every lookup takes the first match in insertion order. Used on the
// main thread only.

#include <string_view>
#include <vector>

#include "program/keybindings/keybinding_action.h"

namespace ojson {
class Object;
}

struct KeybindingContainer {
    std::string_view name;   // constant text that outlives the registry
    std::string_view label;  // shown by the key-binding manager; empty for the root
    std::vector<KeybindingContainer> children;
    std::vector<KeybindingAction> actions;

    KeybindingContainer(std::string_view name, std::string_view label);

    KeybindingAction& addAction(KeybindingAction action);
    KeybindingContainer& addChild(KeybindingContainer child);

    // The first child with this name; raise "Container {} not found" on a miss.
    KeybindingContainer& findContainer(std::string_view childName);
    const KeybindingContainer& findContainerOrThrow(std::string_view childName) const;
    // The first action of this container (not of its children); raises "Keybind {} not found".
    KeybindingAction& findAction(std::string_view actionName);
    const KeybindingAction& findAction(std::string_view actionName) const;

    // The same searches, null on a miss.
    KeybindingContainer* tryFindContainer(std::string_view childName);
    const KeybindingContainer* tryFindContainer(std::string_view childName) const;
    KeybindingAction* tryFindAction(std::string_view actionName);
    const KeybindingAction* tryFindAction(std::string_view actionName) const;

    // "video_player/increase_speed", "dynamic_drawing/pitch_mapper/run_auto_mapper": every piece
    // but the last names a child, the last an action. Null on any miss; never raises.
    KeybindingAction* findActionByPath(std::string_view path);

    // The whole tree: "name", "children" and "keybindings" (only the actions whose strokes
    // differ from their defaults), always with both arrays.
    void toJSON(ojson::Object& object) const;
    // Applies stored JSON to the matching children and actions; false (nothing changed) when
    // its string "name" differs from this container's. Unknown entries are skipped.
    bool fromJSON(const ojson::Object& object);
};
