#pragma once
// The preferences window's opener, registered with the shell's menu: not a category, but like
// one it lives above the shell and reaches it through a registration.

#include "cards/preferences/preferences_host.h"

namespace app {
class Program;
}

namespace categories::preferences {

void registerCategories();

// What the preferences card takes from the program.
PreferencesHost preferencesHostOf(app::Program& program);

}  // namespace categories::preferences
