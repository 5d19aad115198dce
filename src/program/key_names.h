#pragma once
// Names of the program's key codes, as key bindings and shortcuts store and show them.

#include <string_view>

#include "util/types.h"

// The program's own key code (the values util/sdl/keys.h makes from SDL key codes):
// 0 "unknown", 1 to 71 the named keys of a standard keyboard.
using Key = u8;

inline constexpr Key kKeyCount = 72;

// The lower-case name of a key ("escape", "f1", "num0", "a", "pageup" ...); empty for a code
// without a name.
std::string_view getKeyName(Key key);

// The key with exactly this name (case-sensitive); 0 for a name that is not in the table.
Key getKeyCode(std::string_view name);
