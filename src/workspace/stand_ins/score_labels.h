#pragma once
// Stand-in for the labels module's `labelEnsureForIcon` as the tagging reader needs it: the
// score markers of old tagging documents become the labels "Smile", "Frown" and "Heart". The
// labels module replaces this file in place.

#include "util/uuid.h"

class Workspace;

namespace workspace {

enum class ScoreMarker : int { smile = 0, frown = 1, heart = 2 };

// The lowest-id label named like the marker, created (white) when there is none.
Uuid scoreMarkerLabel(Workspace& workspace, ScoreMarker marker);

}  // namespace workspace
