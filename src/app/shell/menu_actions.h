#pragma once
// The program's operations behind the menu bar's entries.

#include "app/shell/menu_bar.h"

namespace app {

class Program;

MenuBarActions makeMenuBarActions(Program& program);

}  // namespace app
