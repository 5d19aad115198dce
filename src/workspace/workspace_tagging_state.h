#pragma once
// What the tagging screens remember while one workspace is open: the media whose tagging the
// last closed editor showed (for the resume question) and the editor's split ratios, kept in memory
// only and empty whenever a workspace opens; and the tag-and-describe window's parameters.

#include "util/optional.h"
#include "workspace/tag_and_describe_params.h"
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
    // The tag-and-describe window's remembered lists, filters and marked players.
    TagAndDescribeWindowParams tagAndDescribe;
};
