#pragma once
// Mouse emulation of one-finger touch input: a tap is a left click, a long press a right click,
// and a finger that moves more than 16 points drags with the left button.

#include <array>

#include "util/sdl/window_event.h"
#include "util/types.h"

class TouchEmulation {
public:
    static constexpr i32 TapSlop = 16;          // points; 16 itself is still a tap
    static constexpr i64 LongPressMs = 500;     // longer than this is a long press

    // Up to three mouse events produced by one touch event.
    struct Output {
        std::array<WindowEvent, 3> events;
        int count = 0;

        void add(const WindowEvent& event) { events[count++] = event; }
    };

    Output fingerDown(i32 x, i32 y, i64 nowMs);
    Output fingerMotion(i32 x, i32 y);
    Output fingerUp(i32 x, i32 y, i64 nowMs);

private:
    i64 downTimeMs_ = INT64_MIN;
    i32 downX_ = 0;
    i32 downY_ = 0;
    bool tapCandidate_ = false;
    bool dragStarted_ = false;
};
