#pragma once
// Names of the program's key codes, as key bindings and shortcuts store and show them.

#include <string_view>

#include "util/types.h"

// The program's own key code (util/sdl/keys.h converts it from and to SDL's codes):
// 0 "unknown", 1 to 71 the named keys of a standard keyboard, 72 to 74 the left Shift, Ctrl and
// GUI keys (no names: they are only asked for by position, see util/sdl/keys.h).
using Key = u8;

// The named keys are 0 to NamedKeyCount - 1.
inline constexpr Key NamedKeyCount = 72;

// Stores the pair in both name maps; a key that already has a name gets this one.
void registerKeyName(Key key, const char* name);

// Registers the names of the 72 named keys. The maps start empty: until this has run every key
// reads as nameless and every name as 0. The application context calls it when it is created;
// calling it again changes nothing.
void initKeyNames();

// The lower-case name of a key ("escape", "f1", "num0", "a", "pageup" ...); empty for a key
// without a name.
std::string_view getKeyName(Key key);

// The key with exactly this name (case-sensitive); 0 for a name that is not registered.
Key getKeyCode(std::string_view name);
