#include "program/keybindings/key_stroke.h"

#include "util/json/json.h"

std::string KeyStroke::toText() const {
    std::string text;
    if (ctrl()) text += "Ctrl+";
    if (shift()) text += "Shift+";
    if (alt()) text += "Alt+";
    text += getKeyName(key);
    return text;
}

std::string KeyStroke::toBindingText() const {
    std::string text;
    if (ctrl()) text += "Ctrl+";
    if (alt()) text += "Alt+";
    if (shift()) text += "Shift+";
    text += getKeyName(key);
    return text;
}

void KeyStroke::toJSON(ojson::Object& object) const {
    object.setString("key", getKeyName(key));
    if (shift()) object.setBoolean("shift", true);
    if (alt()) object.setBoolean("alt", true);
    if (ctrl()) object.setBoolean("ctrl", true);
}

bool KeyStroke::fromJSON(const ojson::Object& object) {
    const ojson::String* name = object.tryGetString("key");
    if (!name) return false;
    key = getKeyCode(name->payload());
    const auto readBit = [&](std::string_view member, u8 bit) {
        if (const ojson::Boolean* flag = object.tryGetBoolean(member)) {
            modifiers = static_cast<u8>(flag->value() ? (modifiers | bit) : (modifiers & ~bit));
        }
    };
    readBit("shift", kShift);
    readBit("alt", kAlt);
    readBit("ctrl", kCtrl);
    return true;
}

KeyStroke KeyStroke::fromJSON(const ojson::Object& object, bool& ok) {
    KeyStroke stroke;
    ok = stroke.fromJSON(object);
    return stroke;
}
