#include "gui/knob.h"

#include <cmath>

#include "gui/event.h"
#include "gui/root.h"
#include "util/math/vec.h"

namespace gui {

namespace {

Vec2f pointerOf(const Widget& widget) {
    const Root* r = widget.root.get();
    return r ? r->getMousePos() : Vec2f{};
}

}  // namespace

bool Knob::onEvent(Event& event) {
    bool handled = Widget::onEvent(event);
    if (!event.isPointerEvent()) return handled;
    updateHover(event);
    switch (event.kind) {
        case EventKind::MouseDown:
            if (hovered_) {
                updateFromPointer();
                pressed_ = true;
                handled = true;
            }
            break;
        case EventKind::MouseMove:
            if (pressed_) {
                updateFromPointer();
                handled = true;
            }
            break;
        case EventKind::MouseUp:
            if (pressed_) {
                pressed_ = false;
                updateFromPointer();
                handled = true;
            }
            break;
        default:
            break;
    }
    return handled;
}

void Knob::setValue(float angle) {
    value_ = angle;
    invalidate();
}

void Knob::updateHover(const Event& event) {
    if (!event.isPointerEvent()) return;
    const float radius = dimensions.x * 0.5f;
    const bool onDisc = radius > vec::distance2(pointerOf(*this), centre());
    if (onDisc == hovered_) return;
    hovered_ = onDisc;
    invalidate();
}

void Knob::updateFromPointer() {
    const Vec2f pointer = pointerOf(*this);
    const Vec2f c = centre();
    const float angle = std::atan2(pointer.y - c.y, pointer.x - c.x);
    if (angle == value_) return;
    invalidate();
    value_ = angle;
    if (onChange_) onChange_(angle);
}

}  // namespace gui
