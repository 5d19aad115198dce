#pragma once
// What the montage clip hands to the render pass of one montage frame.

#include "util/types.h"

class Framebuffer;
class Renderer;

namespace assembling {

class ManagerContext;

struct RenderArgs {
    Renderer* renderer = nullptr;
    // Every strip with premultiplied blending.
    bool premultiplied = false;
    // The transform editors of the selected strips after the strips.
    bool drawEditors = false;
    // The playback whose frame is drawn.
    Shared<ManagerContext> context;
    Framebuffer* target = nullptr;
    // Handed unchanged to every strip's draw.
    u64 extra = 0;
};

}  // namespace assembling
