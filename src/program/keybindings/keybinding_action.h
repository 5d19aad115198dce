#pragma once
// One keyboard action of the key-binding registry: its built-in strokes and its current ones.

#include <string>
#include <vector>

#include "program/keybindings/key_stroke.h"

namespace ojson {
class Object;
}

struct KeybindingAction {
    // Fixed when the action is made; the stored delta compares against them.
    std::vector<KeyStroke> defaultStrokes;
    // The current binding; empty means the action has no key.
    std::vector<KeyStroke> strokes;
    // The identifier used by lookups and in the stored JSON ("undo").
    std::string name;
    // A localisation key, plain text, or text with ${KEY} references.
    std::string label;
    // An image of the resource archive, or the empty text.
    const char* icon = "";

    KeybindingAction(std::string name, std::string label, std::vector<KeyStroke> strokes, const char* icon = "");

    bool hasStroke(const KeyStroke& stroke) const;
    // True when the current strokes differ from the defaults (count, order, key or modifiers).
    bool isModified() const;
    // Every current stroke as KeyStroke::toBindingText, joined with ", ".
    std::string strokesText() const;

    // {"name":...,"strokes":[...]} with the current strokes.
    void toJSON(ojson::Object& object) const;
    // Replaces the current strokes with the element's; false (and nothing changed) when its
    // "name" is not this action's name. Strokes without a string "key" are dropped.
    bool fromJSON(const ojson::Object& object);
};
