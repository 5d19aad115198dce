#include "util/sdl/touch_emulation.h"

#include <cstdlib>

TouchEmulation::Output TouchEmulation::fingerDown(i32 x, i32 y, i64 nowMs) {
    downTimeMs_ = nowMs;
    downX_ = x;
    downY_ = y;
    tapCandidate_ = true;
    dragStarted_ = false;
    return {};
}

TouchEmulation::Output TouchEmulation::fingerMotion(i32 x, i32 y) {
    Output out;
    out.add(WindowEvent::mouseEvent(WindowEventKind::MouseMove, x, y));
    if (std::abs(x - downX_) > TapSlop || std::abs(y - downY_) > TapSlop) {
        tapCandidate_ = false;
        if (!dragStarted_) {
            out.add(WindowEvent::mouseEvent(WindowEventKind::MouseDown, downX_, downY_, MouseButton::Left));
            dragStarted_ = true;
        }
    }
    return out;
}

TouchEmulation::Output TouchEmulation::fingerUp(i32 x, i32 y, i64 nowMs) {
    Output out;
    if (tapCandidate_ && nowMs - downTimeMs_ > LongPressMs) {
        out.add(WindowEvent::mouseEvent(WindowEventKind::MouseDown, x, y, MouseButton::Right));
        out.add(WindowEvent::mouseEvent(WindowEventKind::MouseUp, x, y, MouseButton::Right));
    } else if (tapCandidate_ && !dragStarted_) {
        out.add(WindowEvent::mouseEvent(WindowEventKind::MouseDown, x, y, MouseButton::Left));
        out.add(WindowEvent::mouseEvent(WindowEventKind::MouseUp, x, y, MouseButton::Left));
        dragStarted_ = false;
    } else if (dragStarted_) {
        out.add(WindowEvent::mouseEvent(WindowEventKind::MouseUp, x, y, MouseButton::Left));
        dragStarted_ = false;
    }
    return out;
}
