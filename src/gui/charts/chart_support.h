#pragma once
// Small pieces the chart widgets share: the mouse position of an event, rectangle tests with
// edges included, and running a chart's drawing on the renderer.

#include "gui/charts/chart_canvas.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

class ChartTextCache;
struct Event;
class Widget;

// The pointer position in window layout units: the root's mouse position (which the root sets
// from the event at the UI scale), or the event's own position for a widget without a root.
Vec2f pointerPosition(const Widget& widget, const Event& event);

// The root's last mouse position in window layout units; far away without a root.
Vec2f lastMousePosition(const Widget& widget);

inline bool insideInclusive(Vec2f p, Vec2f position, Vec2f size) {
    return p.x >= position.x && p.x <= position.x + size.x && p.y >= position.y && p.y <= position.y + size.y;
}

// Runs the drawing on the widget's renderer canvas; nothing for a root without a renderer.
void drawOnRenderer(Widget& widget, ChartTextCache& texts, Func<void(ChartCanvas&)> drawing);

}  // namespace gui
