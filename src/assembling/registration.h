#pragma once
// What the montage library gives the program, registered by the executable at start-up (tests
// register it themselves; no static initialisers): the strip kinds the montage makes by type, and
// the factory that gives every montage media of a workspace its live model, with the timeline
// made through the program window that `hostOf` finds for the workspace (none: the media keeps
// its document as read).

#include "util/types.h"

class PlayerHost;
class Workspace;

namespace gui {
class LayoutContracts;
}

namespace assembling {

using PlayerHostLookup = Func<PlayerHost*(Workspace& workspace)>;

void registerLibrary(PlayerHostLookup hostOf);
// The strip kinds alone.
void registerStripTypes();
// The widgets the strip settings panels fetch from their layouts.
void registerLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace assembling
