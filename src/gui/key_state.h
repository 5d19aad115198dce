#pragma once
// Whether a key is held now, read from the keyboard state rather than from an event's modifiers
// (wheel events carry none, and the left and right modifier keys count apart).

#include "program/key_names.h"
#include "util/types.h"

namespace gui {

// Whether the key at that key's position (util/sdl/keys.h, `keyToScancode`) is held now; false
// for a key without a position.
bool isKeyDown(Key key);

bool isLeftShiftDown();
bool isLeftCtrlDown();
// Replace a query (tests hold the key through it); an empty callable restores the keyboard state.
void setLeftShiftQuery(Func<bool()> query);
void setLeftCtrlQuery(Func<bool()> query);

}  // namespace gui
