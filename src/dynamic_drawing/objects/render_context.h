#pragma once
// What the object draw operations receive. The drawing scene fills both records when it renders a
// frame; objects keep their GPU resources in a record derived from ObjectRenderable.

#include "util/types.h"

namespace dynamic_drawing {

class Scene;

// The per-frame render context; the scene's renderer owns the full record.
struct RenderContext;

// One object's entry in the scene's render cache.
struct ObjectRenderable {
    virtual ~ObjectRenderable() = default;
    // The object revision this record was built for; 0xFFFF marks a record never built.
    u16 revision = 0xFFFF;
    bool dirty = true;
};

}  // namespace dynamic_drawing
