#include "program/keybindings/keybinding_store.h"

#include <exception>
#include <string>

#include "program/keybindings/keybinding_container.h"
#include "program/preferences_db.h"
#include "util/json/json.h"
#include "util/log.h"

void saveKeybindings(const KeybindingContainer& root, PreferencesDb& preferences) {
    ojson::Object object;
    root.toJSON(object);
    preferences.set("keybindings", object.write());
}

void loadKeybindings(KeybindingContainer& root, PreferencesDb& preferences) {
    std::string text;
    if (!preferences.get("keybindings", &text)) return;
    try {
        ojson::Object object;
        object.parse(text);
        root.fromJSON(object);
    } catch (const std::exception& e) {
        // Whatever was applied before the fault stays; the rest keeps its defaults.
        log::write(log::Debug, "Stored key bindings not applied: {}", e.what());
    }
}
