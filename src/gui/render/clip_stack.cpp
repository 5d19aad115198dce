#include "gui/render/clip_stack.h"

#include "util/error.h"

namespace gui {

bool ClipStack::push(const ScissorRequest& request, float scale) {
    if (count_ >= MaxDepth) throwRuntimeError("clip stack overflow");
    const u32 index = count_ + 1;
    i32 x = static_cast<i32>(request.x * scale);
    i32 y = static_cast<i32>(request.y * scale);
    i32 width = static_cast<i32>(request.width * scale);
    i32 height = static_cast<i32>(request.height * scale);
    Vec2f offset = request.offset;
    if (index > 1) {
        const ScissorEntry& outer = entries_[index - 1];
        offset = offset + outer.offset;
        if (!request.replace) {
            if (x < outer.x) {
                width -= outer.x - x;
                x = outer.x;
            }
            if (y < outer.y) {
                height -= outer.y - y;
                y = outer.y;
            }
            if (x + width > outer.x + outer.width) width = outer.x + outer.width - x;
            if (y + height > outer.y + outer.height) height = outer.y + outer.height - y;
        }
    }
    entries_[index] = {x, y, width, height, offset, scale};
    count_ = index;
    return width > 0 && height > 0;
}

void ClipStack::pop() {
    if (count_ == 0) throwRuntimeError("clip stack underflow");
    --count_;
    ScissorEntry& now = entries_[count_];
    if (now.width < 0) now.width = 0;
    if (now.height < 0) now.height = 0;
}

const ScissorEntry* ClipStack::current() const { return count_ == 0 ? nullptr : &entries_[count_]; }

}  // namespace gui
