#pragma once
// The toolkit's input event: the window layer's record with the tests that many widgets share.
// Kinds: 0 close request, 1 resized, 2 exposed or restored, 3 input focus lost, 5 mouse press,
// 6 motion, 7 release, 8 wheel, 9 key down, 10 key up, 11 text input, 12 text editing,
// 14 shortcut key. Mouse positions are window points; buttons 1 left, 2 middle, 3 right.

#include "util/sdl/window_event.h"

namespace gui {

using EventKind = WindowEventKind;

struct Event : WindowEvent {
    Event() : WindowEvent(WindowEvent::make(EventKind::Close)) {}
    Event(const WindowEvent& event) : WindowEvent(event) {}

    static Event of(EventKind kind) { return Event(WindowEvent::make(kind)); }
    static Event pointer(EventKind kind, i32 x, i32 y, i32 button = 0) {
        return Event(WindowEvent::mouseEvent(kind, x, y, button));
    }
    static Event keyPress(u8 keyCode, u8 modifiers = 0) {
        Event event = of(EventKind::KeyDown);
        event.key = {0, keyCode, modifiers};
        return event;
    }

    // Press, motion, release and wheel (kinds 5 to 8).
    bool isKind5to8() const {
        const auto k = static_cast<u32>(kind);
        return k >= 5 && k <= 8;
    }
    // Key down and up, text input, text editing and shortcut keys (9, 10, 11, 12, 14).
    bool isKeyEvent() const {
        const auto k = static_cast<u32>(kind);
        return (k >= 9 && k <= 12) || k == 14;
    }
    // Press, motion or release: the kinds that carry a pointer position.
    bool isPointerEvent() const {
        return kind == EventKind::MouseDown || kind == EventKind::MouseMove || kind == EventKind::MouseUp;
    }
};

// Escape's key code.
inline constexpr u8 KeyEscape = 1;

}  // namespace gui
