#pragma once
// The buffered widget's private state. Included only by the widget's own sources.

#include "gui/widgets/buffered.h"
#include "util/render/framebuffer.h"

namespace gui {

struct Buffered::State {
    bool dirty = false;
    bool hovered = false;
    bool rounded = true;
    uniqptr<Framebuffer> framebuffer;
    bool transparent = false;
    bool smooth = false;
    float opacity = 1.0f;
    Func<void()> onHoverEnter;
    Func<void()> onHoverLeave;
    u64 renders = 0;
};

}  // namespace gui
