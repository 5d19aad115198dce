#pragma once
// What one playback keeps of a timer strip's banner: the off-screen widget tree laid out from
// "layouts/category/assembling/timer_display.xml", the framebuffer it renders into, the seconds
// last shown and the widgets the strip sets. Destroying it takes the tree off the root widget.

#include <string_view>

#include "util/render/framebuffer.h"
#include "util/types.h"

namespace gui {
struct LayoutContract;
class Flow;
class Image;
class Offscreen;
class Rectangle;
class Text;
}  // namespace gui

namespace assembling {

inline constexpr std::string_view TimerDisplayLayout = "layouts/category/assembling/timer_display.xml";

struct TimerDisplayState {
    explicit TimerDisplayState(Renderer& renderer) : framebuffer(renderer) {}
    ~TimerDisplayState();
    TimerDisplayState(const TimerDisplayState&) = delete;
    TimerDisplayState& operator=(const TimerDisplayState&) = delete;

    // Whether the off-screen tree still hangs under its parent.
    bool rootAlive() const;

    Framebuffer framebuffer;
    Shared<gui::Offscreen> root;
    i32 seconds = -1;
    Shared<gui::Text> text_timer;
    Shared<gui::Rectangle> rect_timer;
    Shared<gui::Text> text_team_left;
    Shared<gui::Text> text_team_right;
    Shared<gui::Flow> flow_data;
    Shared<gui::Rectangle> rect_bottom;
    Shared<gui::Rectangle> rect_team_left;
    Shared<gui::Rectangle> rect_team_right;
    Shared<gui::Image> image_team_left;
    Shared<gui::Image> image_team_right;
    Shared<gui::Flow> flow_team_left;
    Shared<gui::Flow> flow_team_right;
};

gui::LayoutContract timerDisplayLayoutContract();

}  // namespace assembling
