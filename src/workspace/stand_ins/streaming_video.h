#pragma once
// Stand-in for the livestream engine's StreamingVideo until the livestream subsystem lands: only
// what the workspace core calls on a live stream.

#include "workspace/entity_ids.h"

class StreamingVideo {
public:
    virtual ~StreamingVideo() = default;
    // The periodic update, called by the workspace tick on every tick.
    virtual void update() = 0;
    // The media the stream records into.
    virtual MediaID mediaId() const = 0;
};
