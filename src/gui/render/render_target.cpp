#include "gui/render/render_target.h"

#include "util/error.h"

namespace gui {

Mat4 renderTargetProjection(GenericVec::Vec2<u32> pixels, float scale, Vec2f offset, bool flipped) {
    const float left = offset.x + ProjectionShift;
    const float top = offset.y + ProjectionShift;
    const float right = static_cast<float>(pixels.x) / scale + left;
    const float bottom = static_cast<float>(pixels.y) / scale + top;
    return flipped ? Mat4::ortho(left, right, top, bottom) : Mat4::ortho(left, right, bottom, top);
}

void RenderTargetStack::push(const RenderTarget& target) {
    if (count_ >= MaxDepth) throwRuntimeError("render target stack overflow");
    entries_[++count_] = target;
}

void RenderTargetStack::pop() {
    if (count_ == 0) throwRuntimeError("render target stack underflow");
    --count_;
}

const RenderTarget* RenderTargetStack::top() const { return count_ == 0 ? nullptr : &entries_[count_]; }

}  // namespace gui
