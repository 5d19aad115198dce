#pragma once
// A square depth-only framebuffer: the shadow map of a drawing. Lookups outside it read the
// farthest depth (border colour 1), so nothing outside the covered area is ever in shadow; the
// texture compares on lookup, for shadow samplers.

#include "util/render/state_guard.h"
#include "util/types.h"

class Renderer;

namespace dynamic_drawing {

class DepthFramebuffer {
public:
    DepthFramebuffer(Renderer& renderer, u32 size);
    ~DepthFramebuffer();
    DepthFramebuffer(const DepthFramebuffer&) = delete;
    DepthFramebuffer& operator=(const DepthFramebuffer&) = delete;

    // Binds the framebuffer, sets the full viewport and clears the depth. The guard restores the
    // viewport; the framebuffer stays bound.
    [[nodiscard]] StateGuard begin();
    void bindTexture(u32 unit);

    u32 size() const { return size_; }
    u32 framebufferName() const { return framebuffer_; }
    u32 textureName() const { return texture_; }

private:
    Renderer& renderer_;
    u32 framebuffer_ = 0;
    u32 texture_ = 0;
    u32 size_;
};

}  // namespace dynamic_drawing
