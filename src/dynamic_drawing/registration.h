#pragma once
// What the drawing library gives the program, registered by the executable at start-up (tests
// register it themselves; no static initialisers): the makers of the object kinds, and the
// factory that gives every drawing media of a workspace its live document, with the object
// timeline made through the program window that `hostOf` finds for the workspace (none: the
// objects keep their ranges without strips).

#include "util/types.h"

class PlayerHost;
class Workspace;

namespace gui {
class LayoutContracts;
}

namespace dynamic_drawing {

using PlayerHostLookup = Func<PlayerHost*(Workspace& workspace)>;

void registerLibrary(PlayerHostLookup hostOf);
// Without a window: no drawing gets an object timeline.
void registerLibrary();
// The widgets the drawing's panels fetch from their layouts.
void registerLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace dynamic_drawing
