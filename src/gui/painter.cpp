#include "gui/painter.h"

#include "gui/widget.h"
#include "util/error.h"

namespace gui {

void Painter::pushTransform(Widget& widget) {
    const u32 next = top_ + 1;
    if (next > MaxDepth) throwRuntimeError("transform stack overflow");
    const Vec2f offset = (widget.drawOffset + widget.position) + offsets_[top_];
    widget.cachedPosition = offset;
    offsets_[next] = offset;
    top_ = next;
}

void Painter::popTransform() {
    if (top_ == 0) throwRuntimeError("transform stack underflow");
    --top_;
}

}  // namespace gui
