#pragma once
// What the drawing library gives the program, registered by the executable at start-up (tests
// register it themselves; no static initialisers): the makers of the object kinds, and the
// factory that gives every drawing media of a workspace its live document.

namespace dynamic_drawing {

void registerLibrary();

}  // namespace dynamic_drawing
