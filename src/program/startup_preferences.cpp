#include "program/startup_preferences.h"

#include <exception>
#include <string>

#include "program/preferences_db.h"
#include "program/program_exit.h"
#include "util/error.h"

bool openPreferencesAtStartup(PreferencesDb& preferences, Settings& settings, std::string_view directory) {
    std::string reason;
    try {
        return preferences.open(settings, directory);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Without the reason the user could not tell a damaged file from a permission problem.
    showErrorMessage("Cannot open database: %s\n%s", preferences.path().c_str(), reason.c_str());
    exitProgram(1);
    return false;
}
