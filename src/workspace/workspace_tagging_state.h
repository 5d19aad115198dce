#pragma once
// What the tagging screens remember while one workspace is open: the media whose tagging the
// last closed editor showed (for the resume question) and the editor's split ratios. Kept in
// memory only, empty whenever a workspace opens.

#include "util/optional.h"
#include "workspace/entity_ids.h"

struct WorkspaceTaggingState {
    struct SplitRatios {
        Optional<float> leftRight;
        Optional<float> topBottom;
    };

    Optional<MediaID> lastMedia;
    // Where the cursor stood when the editor's bottom bar last went, in seconds.
    Optional<float> lastTime;
    SplitRatios splitRatios;
    bool splitRatiosPresent = false;
};
