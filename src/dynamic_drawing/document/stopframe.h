#pragma once
// A stopframe freezes one source frame for a number of extra drawing frames. Drawing frames
// drawingFrame to drawingFrame + duration (both included) show source frame `frame`.

#include "util/types.h"

namespace ojson {
class Object;
}

namespace dynamic_drawing {

struct Stopframe {
    u32 frame = 0;         // the frozen source frame ("real_timestamp")
    u32 duration = 0;      // extra drawing frames ("duration")
    u32 offset = 0;        // sum of the durations before this one (derived)
    u32 drawingFrame = 0;  // frame + offset (derived)

    void toJson(ojson::Object& out) const;
    // False as soon as a key is missing or no number (frame is then set when it was read).
    bool fromJson(const ojson::Object& in);
};

}  // namespace dynamic_drawing
