#pragma once
// What the drawing library gives the program, registered by the executable at start-up (tests
// register it themselves; no static initialisers): the makers of the object kinds, and the
// factory that gives every drawing media of a workspace its live document.

namespace gui {
class LayoutContracts;
}

namespace dynamic_drawing {

void registerLibrary();
// The widgets the drawing's panels fetch from their layouts.
void registerLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace dynamic_drawing
