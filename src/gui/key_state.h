#pragma once
// Whether a modifier key is held now, read from the keyboard state rather than from an event's
// modifiers (wheel events carry none, and the left and right keys count apart). Stands in for the
// program's key-state query until the platform layer has one.

#include "util/types.h"

namespace gui {

bool isLeftShiftDown();
bool isLeftCtrlDown();
// Replace a query (tests hold the key through it); an empty callable restores the keyboard state.
void setLeftShiftQuery(Func<bool()> query);
void setLeftCtrlQuery(Func<bool()> query);

}  // namespace gui
