// Keeping the settings record in the preferences database under the key "settings".

#include "program/preferences_db.h"
#include "program/settings.h"
#include "util/json/json.h"

void PreferencesDb::saveSettings(Settings& settings, SettingsApplier apply) {
    ojson::Object object;
    settings.toJSON(object);
    set("settings", object.write());
    settings.modified = false;
    if (apply) apply(settings);
}

void PreferencesDb::loadSettings(Settings& settings, SettingsApplier apply) {
    std::string text;
    if (get("settings", &text)) {
        ojson::ValuePtr root = ojson::parse(text);
        if (const ojson::Object* object = root ? root->asObject() : nullptr) settings.fromJSON(*object);
    }
    if (apply) apply(settings);
}
