#pragma once
// The selection outline of a frame. A listener of the scene's drawSelection signal calls prepare
// and draws the selected objects into the mask with the frame's 3D state; the frame then widens
// the mask into a border and adds it over the scene. Nothing is touched unless prepare is called.

#include "util/math/generic_vec.h"
#include "util/render/state_guard.h"

class Framebuffer;
class Renderer;

namespace dynamic_drawing {

struct SelectionOutlinePass {
    SelectionOutlinePass(Renderer& renderer, GenericVec::Vec2<u32> size, Framebuffer& mask, Framebuffer& border)
        : renderer(renderer), size(size), mask(mask), border(border) {}

    // Sizes and clears both targets and binds the mask; a second call does nothing.
    void prepare();

    Renderer& renderer;
    GenericVec::Vec2<u32> size;
    Framebuffer& mask;
    Framebuffer& border;
    StateGuard framebufferGuard;
    StateGuard viewportGuard;
    StateGuard blendGuard;
    bool used = false;
    float opacity = 1.0f;
};

}  // namespace dynamic_drawing
