#pragma once
// The GUI-thread side of a video clip: what it draws with and what it was made from.

#include <climits>

#include "clip/frame_draw.h"
#include "clip/video.h"
#include "util/co/event_queue.h"

namespace clip {

struct Video::ViewState {
    // The program's event queue: the textures are released through it.
    SharedEventQueue eventQueue;
    // The frame drawn last; the most negative int so that the first drawing uploads.
    int lastRenderedFrame = INT_MIN;
    uniqptr<FrameTextures> textures;
    YuvShader* shader = nullptr;
    Shared<media::Media> media;
    Weak<StreamingVideo> liveSource;
};

}  // namespace clip
