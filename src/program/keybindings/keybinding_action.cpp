#include "program/keybindings/keybinding_action.h"

#include <algorithm>

#include "util/json/json.h"

KeybindingAction::KeybindingAction(std::string name, std::string label, std::vector<KeyStroke> strokes,
                                   const char* icon)
    : defaultStrokes(strokes), strokes(std::move(strokes)), name(std::move(name)), label(std::move(label)),
      icon(icon ? icon : "") {}

bool KeybindingAction::hasStroke(const KeyStroke& stroke) const {
    return std::find(strokes.begin(), strokes.end(), stroke) != strokes.end();
}

bool KeybindingAction::isModified() const { return strokes != defaultStrokes; }

std::string KeybindingAction::strokesText() const {
    std::string text;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (i > 0) text += ", ";
        text += strokes[i].toBindingText();
    }
    return text;
}

void KeybindingAction::toJSON(ojson::Object& object) const {
    object.setString("name", name);
    ojson::Array& array = object.putArray("strokes");
    for (const KeyStroke& stroke : strokes) stroke.toJSON(array.addObject());
}

bool KeybindingAction::fromJSON(const ojson::Object& object) {
    const ojson::String* storedName = object.tryGetString("name");
    if (!storedName || storedName->payload() != name) return false;
    strokes.clear();
    if (const ojson::Array* array = object.tryGetArray("strokes")) {
        for (const ojson::ValuePtr& element : array->payload()) {
            const ojson::Object* strokeObject = element ? element->asObject() : nullptr;
            if (!strokeObject) continue;
            bool accepted = false;
            KeyStroke stroke = KeyStroke::fromJSON(*strokeObject, accepted);
            if (accepted) strokes.push_back(stroke);
        }
    }
    return true;
}
