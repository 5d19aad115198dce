#pragma once
// The preferences window lives in the cards library, above the shell: the executable registers
// how to open it, and the program keeps the open one in its slot. Destroying the window closes
// it and saves the settings it edited.

#include "util/types.h"

namespace app {

class Program;

class PreferencesWindow {
public:
    virtual ~PreferencesWindow() = default;
};

// Opens the window at the tab into the slot, replacing (and so closing) the one it holds.
using PreferencesWindowOpener = Func<void(Program& program, i32 tab, uniqptr<PreferencesWindow>& slot)>;

// Replaces the opener; an empty one leaves the menu entry doing nothing.
void registerPreferencesWindow(PreferencesWindowOpener opener);

}  // namespace app
