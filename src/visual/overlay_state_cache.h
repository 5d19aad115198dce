#pragma once
// The last-used settings of the overlay labels, one slot for text and one for images. The labels
// fill a slot from the workspace's object states on first use and mark it dirty when they change
// it; the workspace clean-up stores a dirty text slot.

#include "util/json/object.h"

namespace dynamic_drawing {

struct OverlayStateSlot {
    bool loaded = false;
    bool dirty = false;
    ojson::Object settings;
};

struct OverlayStateCache {
    OverlayStateSlot text;
    OverlayStateSlot image;
};

}  // namespace dynamic_drawing
