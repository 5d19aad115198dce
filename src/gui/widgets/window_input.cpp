// The window towards the user's input: activation, dismissal by a press outside the frame or by
// Escape, and the capture of a modal or active window.

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_state.h"

namespace gui {

bool Window::onEvent(Event& event) {
    State& s = *state_;
    // The desktop window feeds its own physical window; the main tree's events are not its own.
    if (s.native) return false;
    Root* r = root.get();
    const bool wasActive = r && r->getActiveWindow() == this;
    bool handled = false;

    if (event.kind == EventKind::KeyDown && event.key.key == KeyEscape && s.closeOnEscape) requestClose(false);

    if (event.isKind5to8() && r) {
        const bool pressOrWheel = event.kind == EventKind::MouseDown || event.kind == EventKind::MouseWheel;
        const bool inside = rectContains(frameRect(), r->getMousePos());
        holdCursorInside(inside);
        if (inside) {
            if (pressOrWheel && !wasActive) {
                if (s.raiseOnClick) r->setActiveWindow(this);
                r->invalidate();
                handled = true;
            }
        } else if (pressOrWheel) {
            if (wasActive && !s.modal) {
                r->setActiveWindow(nullptr);
                r->invalidate();
            }
            if (event.kind == EventKind::MouseDown) {
                requestClose(false);
                return s.consumeOutsideClick;
            }
        }
        dragAndResize(event, inside);
    }
    if (event.kind == EventKind::FocusLost) cancelInteraction();

    const bool taken = Widget::onEvent(event);
    return taken || s.modal || wasActive || handled;
}

}  // namespace gui
