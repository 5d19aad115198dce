#pragma once
// What the scene reads of the clip that plays the drawing: its rate, its own frame, its size and
// the frame of the source video shown at that frame (which stands still during a stopframe).
// The drawing clip implements it; tests implement it with a generated video.

#include "util/types.h"

namespace dynamic_drawing {

class SceneClip {
public:
    virtual ~SceneClip() = default;
    virtual double fps() const = 0;
    // The drawing's own frame, stopframe frames included.
    virtual i32 currentFrame() const = 0;
    virtual i32 width() const = 0;
    virtual i32 height() const = 0;
    // The frame of the source video shown at currentFrame().
    virtual i32 sourceCurrentFrame() const = 0;
};

}  // namespace dynamic_drawing
