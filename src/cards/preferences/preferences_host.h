#pragma once
// What the preferences card takes from the program: the settings record with its store, the
// open workspace, the release channels and the effects that reach beyond the card (restart,
// swap interval, text rendering). The program fills it; tests replace the effects.

#include <string>
#include <vector>

#include "program/settings.h"
#include "util/types.h"

class PreferencesDb;
class Workspace;

namespace gui {
class Widget;
}

struct PreferencesHost {
    Settings* settings = nullptr;
    PreferencesDb* preferences = nullptr;
    // The open workspace; null without one.
    Workspace* workspace = nullptr;
    // Where branch.txt lives.
    std::string userDataDir;
    // Release channels besides "release"; the beta tab exists only with some.
    std::vector<std::string> releaseChannels;
    // Ends the program and starts it again, with the forced update or without.
    Func<void(bool forceUpdate)> requestRestart;
    // Run after the record was saved: the program applies what saving applies.
    Func<void(const Settings&)> applySettings;
    Func<void(bool on)> setSwapInterval;
    // Rebuilds the fonts with these options and measures every text again.
    Func<void(bool antialias, bool autohint)> setTextRendering;
    // Whether the key is held at the moment ("H" opens the beta tab with its analysis option).
    Func<bool(char key)> isKeyDown;
    // The recently opened workspaces, for the import of presets from another workspace.
    Func<std::vector<std::string>()> recentWorkspaces;
};
