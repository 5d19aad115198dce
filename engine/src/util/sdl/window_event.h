#pragma once
// The program's own window event records, made from SDL events by the window (no SDL types).

#include <cstring>

#include "util/types.h"

enum class WindowEventKind : u32 {
    Close = 0,
    Resized = 1,
    Exposed = 2,
    FocusLost = 3,
    DisplayChanged = 4,
    MouseDown = 5,
    MouseMove = 6,
    MouseUp = 7,
    MouseWheel = 8,
    KeyDown = 9,
    KeyUp = 10,
    TextInput = 11,
    TextEditing = 12,
    FileDropped = 13,
    ControlKey = 14,
};

// Modifier bits of key events.
namespace KeyModifier {
inline constexpr u8 Ctrl = 1 << 0;
inline constexpr u8 Alt = 1 << 1;
inline constexpr u8 Gui = 1 << 2;
inline constexpr u8 Shift = 1 << 3;
}  // namespace KeyModifier

// Flag bits of ControlKey events (Ctrl is implied).
namespace ControlKeyFlag {
inline constexpr u8 Alt = 1 << 0;
inline constexpr u8 Shift = 1 << 1;
}  // namespace ControlKeyFlag

// Mouse buttons: 1 left, 2 middle, 3 right, 0 any other.
namespace MouseButton {
inline constexpr i32 Other = 0;
inline constexpr i32 Left = 1;
inline constexpr i32 Middle = 2;
inline constexpr i32 Right = 3;
}  // namespace MouseButton

// Text events keep at most this many bytes of text, cut at a code point boundary.
inline constexpr int WindowEventTextCapacity = 31;

struct WindowEvent {
    struct Mouse {
        i32 x;  // window points, truncated towards zero
        i32 y;
        i32 button;
    };
    struct Wheel {
        float dx;
        float dy;
    };
    struct Key {
        u8 repeat;
        u8 key;  // the program's key code
        u8 modifiers;
    };
    struct Text {
        char text[WindowEventTextCapacity + 1];
        i32 start;   // composition cursor of TextEditing
        i32 length;
    };
    struct Drop {
        const char* path;  // owned by the window, valid during the callback
    };
    struct Control {
        u8 key;
        u8 flags;
    };

    WindowEventKind kind;
    union {
        Mouse mouse;
        Wheel wheel;
        Key key;
        Text text;
        Drop drop;
        Control control;
    };

    // A record of the kind with a zero-filled payload.
    static WindowEvent make(WindowEventKind kind) {
        WindowEvent event;
        std::memset(static_cast<void*>(&event), 0, sizeof event);
        event.kind = kind;
        return event;
    }
    static WindowEvent mouseEvent(WindowEventKind kind, i32 x, i32 y, i32 button = 0) {
        WindowEvent event = make(kind);
        event.mouse = {x, y, button};
        return event;
    }
};
