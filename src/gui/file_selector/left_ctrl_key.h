#pragma once
// Whether the left Ctrl key is held now (the right one does not count), read from the keyboard
// state. Stands in for the program's key-state query until the platform layer has one.

#include "util/types.h"

namespace gui {

bool isLeftCtrlDown();
// Replaces the query (tests hold the key through it); an empty callable restores the keyboard
// state.
void setLeftCtrlQuery(Func<bool()> query);

}  // namespace gui
