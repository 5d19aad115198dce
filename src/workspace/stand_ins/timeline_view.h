#pragma once
// Stand-in for the video editor's timeline until the timeline lands: only its view state, which a
// montage stores with itself.

#include "util/types.h"

namespace ojson {
class Object;
}

class TimelineView {
public:
    float pixelsPerFrame = 1.0f;
    i64 framePosition = 0;
    float scrollPosition = 0;

    void saveViewState(ojson::Object& out) const;
    // Reads the keys present; the zoom is clamped to [0.002, 8].
    void loadViewState(const ojson::Object& in);
};
