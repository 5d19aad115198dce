#pragma once
// Opening the preferences database as the program's start-up does it.

#include <string_view>

class PreferencesDb;
struct Settings;

// Opens the store and loads `settings` from it. On failure shows "Cannot open database: %s"
// with the database path and the reason on a second line, then ends the program through
// exitProgram(1); returns false only when an installed exit handler returned.
bool openPreferencesAtStartup(PreferencesDb& preferences, Settings& settings, std::string_view directory = {});
