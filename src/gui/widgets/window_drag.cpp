// Moving a window by its title strip and resizing it by its right and bottom edges.
//
// A press on the top-right corner lies in both the title strip and the right edge strip; the edge
// wins, so one press never moves and resizes at once. A drag or resize ends with the left button's
// release, and also when the OS window loses focus or the interaction is cancelled, since the
// release may then never reach the window.

#include <algorithm>

#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_state.h"

namespace gui {

namespace {

constexpr float MinResizeWidth = 128.0f;
constexpr float MinResizeHeight = 32.0f;

}  // namespace

void Window::dragAndResize(const Event& event, bool insideFrame) {
    State& s = *state_;
    Root* r = root.get();
    if (!r) return;
    const Vec2f mouse = r->getMousePos();
    const bool leftPress = event.kind == EventKind::MouseDown && event.mouse.button == MouseButton::Left;
    const bool leftRelease = event.kind == EventKind::MouseUp && event.mouse.button == MouseButton::Left;

    if (leftPress && insideFrame) {
        const Vec4f frame = frameRect();
        const Vec4f titleStrip{frame.x, frame.y, frame.z, TitleHeight};
        const Vec4f bottomEdge{frame.x, cachedPosition.y + dimensions.y, frame.z, Border};
        const Vec4f rightEdge{cachedPosition.x + dimensions.x, frame.y, Border, frame.w};
        if (s.resizable && (rectContains(bottomEdge, mouse) || rectContains(rightEdge, mouse))) {
            s.resizing = true;
            s.resizeStartSize = dimensions;
            s.resizeStartMouse = mouse;
        } else if (s.titleBar && rectContains(titleStrip, mouse)) {
            s.dragging = true;
            s.dragStartMouse = mouse;
            s.dragStartPosition = position;
        }
    }

    const bool step = event.kind == EventKind::MouseMove || leftRelease;
    if (s.dragging && step) {
        setPosition(s.dragStartPosition - (s.dragStartMouse - mouse));
        invalidate();
        if (leftRelease) s.dragging = false;
    }
    if (s.resizing && step) {
        applyResize();
        invalidate();
        if (leftRelease) s.resizing = false;
    }
}

void Window::applyResize() {
    State& s = *state_;
    Root* r = root.get();
    if (!r) return;
    Vec2f size = s.resizeStartSize - (s.resizeStartMouse - r->getMousePos());
    size.x = std::max(size.x, MinResizeWidth);
    size.y = std::max(size.y, MinResizeHeight);
    if (s.minWidth) size.x = std::max(*s.minWidth, size.x);
    if (s.minHeight) size.y = std::max(*s.minHeight, size.y);
    if (s.maxWidth) size.x = std::min(*s.maxWidth, size.x);
    if (s.maxHeight) size.y = std::min(*s.maxHeight, size.y);
    setDimensions(size);
}

void Window::cancelInteraction() {
    state_->dragging = false;
    state_->resizing = false;
}

void Window::holdCursorInside(bool insideFrame) {
    State& s = *state_;
    if (!insideFrame) {
        s.cursorRequest.reset();
        return;
    }
    if (s.cursorRequest) return;
    PhysicalWindow* window = getPhysicalWindow();
    NativeWindow* native = window ? window->nativeWindow() : nullptr;
    if (native) s.cursorRequest = native->holdCursor(0);
}

bool Window::isDragging() const { return state_->dragging; }
bool Window::isResizing() const { return state_->resizing; }

}  // namespace gui
