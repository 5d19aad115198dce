#pragma once
// The scroll box's private state (scroll_box*.cpp only).

#include <array>

#include "gui/widgets/scroll_box.h"
#include "gui/widgets/scrollbar.h"
#include "util/signal.h"

class Texture;

namespace gui {

struct ScrollBox::Axis {
    // Owned by the box's children.
    Scrollbar* scrollbar = nullptr;
    float contentExtent = 0.0f;
    float viewRatio = 1.0f;
    // Converts pixels into position units: 1 / (content extent − box extent), 0 when not finite.
    float inverseRange = 0.0f;
    // The scrollbar reported a change the frame step has not handled yet.
    bool changed = false;
    bool enabled = true;
    float target = 0.0f;
    float previous = 0.0f;
    float current = 0.0f;
    bool vertical = false;
    // Connected to the root's tick while the axis eases towards its target.
    SignalConnection<> ticker;
};

enum GradientEdge : u8 { GradientTop = 0, GradientBottom = 1, GradientLeft = 2, GradientRight = 3 };

struct ScrollBox::P {
    Axis horizontal;
    Axis vertical;
    Weak<Widget> content;
    // A press that nothing took began inside the parent's area and is not released yet.
    bool pressed = false;
    bool hovered = false;
    std::array<Shared<Texture>, 4> gradients;
    int alignHoriz = 0;
    int alignVert = 0;
    // Connected to the root's before-draw signal while a scrollbar keeps changing.
    SignalConnection<float> frameListener;
    Vec2f dragStart{};
    // Connected to the root's tick while pressed.
    SignalConnection<> autoScroll;
    Vec2f velocity{};
    bool showTopGradient = true;
    bool showLeftGradient = true;

    Axis& axis(bool isHorizontal) { return isHorizontal ? horizontal : vertical; }
    const Axis& axis(bool isHorizontal) const { return isHorizontal ? horizontal : vertical; }
};

}  // namespace gui
