#pragma once
// The surfaces a draw pass paints into: the stack of render targets (a framebuffer with the
// orthographic projection that maps logical units onto it), at most 63 deep.
//
// Every target's projection is shifted by the same 0.1 units, so that edges given in whole units
// do not fall exactly between pixels; windows, buffered widgets and offscreen renders therefore
// rasterise alike. A target is upright (the content's top lands in the framebuffer's top row, as
// a window shows it) or flipped (the content's top lands in the first row in memory, so that a
// read-back or a texture of it is upright).

#include <array>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/types.h"

class Framebuffer;

namespace gui {

inline constexpr float ProjectionShift = 0.1f;

struct RenderTarget {
    // Not owned.
    Framebuffer* framebuffer = nullptr;
    Mat4 projection;
    // Logical position of the framebuffer's top-left corner.
    Vec2f offset{};
    bool flipped = false;
};

// The projection of a framebuffer of that many pixels at the scale, its top-left corner at the
// logical offset.
Mat4 renderTargetProjection(GenericVec::Vec2<u32> pixels, float scale, Vec2f offset, bool flipped);

class RenderTargetStack {
public:
    static constexpr u32 MaxDepth = 63;

    // Raises "render target stack overflow" on the 64th nested push, changing nothing.
    void push(const RenderTarget& target);
    // Raises "render target stack underflow" when empty.
    void pop();
    // Null when empty.
    const RenderTarget* top() const;
    u32 depth() const { return count_; }
    void reset() { count_ = 0; }

private:
    std::array<RenderTarget, MaxDepth + 1> entries_{};
    u32 count_ = 0;
};

}  // namespace gui
