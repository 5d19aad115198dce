#pragma once
// Testing key events against key bindings. Events are the window's own records: a key press
// (KeyDown), a key release (KeyUp) with the key and its ctrl, alt, shift and system-key flags,
// and a ctrl chord (ControlKey), which is how a press with ctrl held arrives, carrying the key
// and the alt and shift flags.
//
// Modifiers must be equal, not merely contained; the repeat and system-key flags are not looked
// at, so auto-repeated presses match again.

#include "util/sdl/window_event.h"
#include "util/types.h"

struct KeyStroke;
struct KeybindingAction;
struct KeybindingContainer;

// True for a key press or a ctrl chord while the keyboard focus is not in an edit box.
bool isShortcutEvent(const WindowEvent& event, bool textInputFocused);

// True when a press or ctrl chord matches one of the action's current strokes.
bool matchesAction(const WindowEvent& event, const KeybindingAction& action);

// The same test for one stroke; with acceptRelease a key release is tested like a press.
bool matchesStroke(const WindowEvent& event, const KeyStroke& stroke, bool acceptRelease);

// Tries the container's actions "stream_1" to "stream_9" in order (raising "Keybind {} not
// found" for a missing one); on the first match sets `index` to 0..8 and returns true.
bool matchStreamShortcut(const WindowEvent& event, const KeybindingContainer& container, u32& index);
