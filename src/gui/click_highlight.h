#pragma once
// Shared event tests and the click highlight: any widget becomes a clickable item that shows a
// light highlight while the mouse is over it and reports left and right clicks.

#include "util/math/generic_vec.h"
#include "util/types.h"

class WatcherMaster;

namespace gui {

class Widget;
struct Event;

// True for a press, motion or wheel event (kinds 5, 6, 8) while the root's mouse position lies
// outside the rectangle (edges count as inside); false for every other kind, a release included.
bool isMouseEventOutside(const Widget& widget, Vec2f position, Vec2f size, const Event& event);

struct ClickableParams {
    // Bounds the listener's life (usually the card that builds the item).
    WatcherMaster* owner = nullptr;
    Widget* widget = nullptr;
    // Receives 1 for a left click, 3 for a right click.
    Func<void(i32 button)> onClick;
    // Background padding shown around the widget while it is highlighted.
    float padding = 0.0f;
};

// Registers the highlight listener on the widget's listeners (after its children), bound to the
// owner. The listener never consumes an event. It reads the widget's position of its last draw,
// so a widget never drawn is never hovered.
void makeClickable(ClickableParams params);

}  // namespace gui
