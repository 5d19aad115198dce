// One-finger touch turned into mouse input.

#include <gtest/gtest.h>

#include <vector>

#include "util/sdl/touch_emulation.h"

namespace {

struct Mouse {
    WindowEventKind kind;
    i32 x, y, button;
    friend bool operator==(const Mouse&, const Mouse&) = default;
};

std::vector<Mouse> events(const TouchEmulation::Output& out) {
    std::vector<Mouse> list;
    for (int i = 0; i < out.count; ++i) {
        const WindowEvent& e = out.events[i];
        list.push_back({e.kind, e.mouse.x, e.mouse.y, e.mouse.button});
    }
    return list;
}

constexpr auto Down = WindowEventKind::MouseDown;
constexpr auto Up = WindowEventKind::MouseUp;
constexpr auto Move = WindowEventKind::MouseMove;

TEST(WindowTouch, AQuickTapIsALeftClickAndALongPressARightClick) {
    TouchEmulation touch;
    EXPECT_EQ(touch.fingerDown(10, 20, 1000).count, 0);
    EXPECT_EQ(events(touch.fingerUp(11, 21, 1500)), (std::vector<Mouse>{{Down, 11, 21, 1}, {Up, 11, 21, 1}}));

    touch.fingerDown(10, 20, 2000);
    EXPECT_EQ(events(touch.fingerUp(10, 20, 2600)), (std::vector<Mouse>{{Down, 10, 20, 3}, {Up, 10, 20, 3}}));
}

TEST(WindowTouch, MovingMoreThanSixteenPointsDragsFromTheStartingPoint) {
    TouchEmulation touch;
    touch.fingerDown(100, 100, 0);
    // 16 is still close: a move and nothing else, and the release is a tap.
    EXPECT_EQ(events(touch.fingerMotion(116, 84)), (std::vector<Mouse>{{Move, 116, 84, 0}}));
    EXPECT_EQ(events(touch.fingerUp(116, 84, 100)), (std::vector<Mouse>{{Down, 116, 84, 1}, {Up, 116, 84, 1}}));

    touch.fingerDown(100, 100, 1000);
    EXPECT_EQ(events(touch.fingerMotion(117, 100)),
              (std::vector<Mouse>{{Move, 117, 100, 0}, {Down, 100, 100, 1}}));
    EXPECT_EQ(events(touch.fingerMotion(130, 100)), (std::vector<Mouse>{{Move, 130, 100, 0}}));
    // Held long after moving: still the end of a drag, not a long press.
    EXPECT_EQ(events(touch.fingerUp(131, 100, 5000)), (std::vector<Mouse>{{Up, 131, 100, 1}}));
}

}  // namespace
