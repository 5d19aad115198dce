#pragma once
// The program's key codes and mouse buttons from SDL's numbers (the SDL values are passed as
// plain integers so that callers need no SDL header).

#include "util/types.h"

// The program's key code of an SDL key code: escape 1, F1 to F12 2 to 13, the main-block digits
// 14 to 23, minus 24, equals 25, backspace 26, the letters in keyboard rows (q 27 ... m 52),
// comma 53, period 54, slash 55, backslash 56, space 57, return 58, the arrows up, down, left,
// right 59 to 62, insert 63, delete 64, home 65, end 66, page up 67, page down 68, tab 69,
// semicolon 70, apostrophe 71. Every other key (modifiers, keypad, media keys) gives 0.
u8 keyFromKeycode(i32 sdlKeycode);

// SDL's buttons 1 (left), 2 (middle) and 3 (right) keep their numbers; any other gives 0.
u8 mouseButtonFromSdl(u8 sdlButton);
