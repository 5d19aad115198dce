#pragma once
// The program's key codes (`Key`, program/key_names.h) and mouse buttons to and from SDL's
// numbers. SDL's values are passed as plain integers so that callers need no SDL header.

#include "util/types.h"

// The program's key code of an SDL key code: escape 1, F1 to F12 2 to 13, the main-block digits
// 14 to 23, minus 24, equals 25, backspace 26, the letters in keyboard rows (q 27 ... m 52),
// comma 53, period 54, slash 55, backslash 56, space 57, return 58, the arrows up, down, left,
// right 59 to 62, insert 63, delete 64, home 65, end 66, page up 67, page down 68, tab 69,
// semicolon 70, apostrophe 71. Every other key (modifiers, keypad, media keys) gives 0.
u8 keyFromKeycode(i32 sdlKeycode);

// The SDL scancode of the key's position on a US keyboard, for keys 1 to 74 (72 to 74: left
// Shift, left Ctrl, left GUI); 0 (SDL's unknown scancode) for any other value.
i32 keyToScancode(u8 key);

// The key that the current keyboard layout produces at the given key's US position (no
// modifiers held): "z" on a layout that swaps Y and Z gives "y". Keeps controls that are meant by
// place, not by letter, at the same physical keys on every layout. Needs SDL's video subsystem.
u8 keyAtPosition(u8 key);

// SDL's buttons 1 (left), 2 (middle) and 3 (right) keep their numbers; any other gives 0.
u8 mouseButtonFromSdl(u8 sdlButton);
