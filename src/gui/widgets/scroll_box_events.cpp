// The scroll box's input: pointer events for the scrollbars and the content, wheel scrolling and
// the auto-scroll of a press dragged towards an edge.

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/scroll_box.h"
#include "gui/key_state.h"
#include "gui/widgets/scroll_box_state.h"
#include "gui/widgets/scrollbar.h"

namespace gui {

namespace {

bool emitUntilTaken(EventSignal* signal, const Event& event) {
    if (!signal) return false;
    bool taken = false;
    signal->emitWithCollector(event, [&taken](const bool& result) {
        taken = result;
        return !result;
    });
    return taken;
}

bool insideRect(Vec2f origin, Vec2f size, Vec2f point) {
    return point.x >= origin.x && point.y >= origin.y && point.x <= origin.x + size.x && point.y <= origin.y + size.y;
}

// -1 in the zone along the start of an axis (or before it), +1 along its end (or beyond), else 0.
float edgeDirection(float pointer, float extent, float zone) {
    if (pointer > extent - zone) return 1.0f;
    if (pointer < zone) return -1.0f;
    return 0.0f;
}

}  // namespace

bool ScrollBox::pointerOutside() const {
    Root* r = root.get();
    if (!r) return true;
    return !insideRect(cachedPosition, dimensions + Vec2f{ScrollbarThickness, ScrollbarThickness}, r->getMousePos());
}

bool ScrollBox::onEvent(Event& event) {
    P& s = *p_;
    const bool judged =
        event.kind == EventKind::MouseDown || event.kind == EventKind::MouseMove || event.kind == EventKind::MouseWheel;
    const bool outside = judged && pointerOutside();

    if (event.kind == EventKind::MouseMove) {
        if (!outside) {
            s.hovered = true;
        } else if (!s.pressed) {
            // The children see the pointer leave once.
            if (!s.hovered) return false;
            s.hovered = false;
        } else {
            s.hovered = false;
        }
    } else if (outside && !s.pressed) {
        return false;
    }

    for (Axis* axis : {&s.horizontal, &s.vertical}) {
        Scrollbar* bar = axis->scrollbar;
        if (!bar || !bar->isVisible() || !bar->onEvent(event)) continue;
        if (event.kind == EventKind::MouseUp) s.pressed = false;
        return !outside;
    }

    // Held for the dispatch: a handler may drop the box's last reference to it.
    const Shared<Widget> content = s.content.lock();
    bool taken = content && content->onEvent(event);

    if (event.kind == EventKind::MouseUp) s.pressed = false;

    if (event.kind == EventKind::MouseWheel) {
        if (taken) return !outside;
        float a = event.wheel.dx;
        float b = event.wheel.dy;
        if (isLeftShiftDown()) std::swap(a, b);
        const bool scrolledX = wheelAxis(s.horizontal, a, b);
        if (wheelAxis(s.vertical, a, b) && !outside) return true;
        taken = scrolledX;
    }
    if (outside) return false;
    if (taken) return true;

    // The box's own listeners and any further children; the scrollbars and the content have
    // already seen the event and do not get it twice.
    bool handled = emitUntilTaken(preEvents.get(), event);
    if (!handled && clipVisible) {
        const std::vector<Shared<Widget>> snapshot = children;
        for (std::size_t i = snapshot.size(); i-- > 0 && !handled;) {
            Widget* child = snapshot[i].get();
            if (!child->visible || child == content.get() || child == s.horizontal.scrollbar ||
                child == s.vertical.scrollbar)
                continue;
            handled = child->onEvent(event);
        }
    }
    if (!handled) handled = emitUntilTaken(events.get(), event);
    if (event.kind != EventKind::MouseDown) return handled;
    if (handled) return true;

    // A press nothing took may become a drag towards an edge.
    const Shared<Widget> up = parent.lock();
    Root* r = root.get();
    if (up && r && insideRect(up->cachedPosition, up->dimensions, r->getMousePos())) {
        s.pressed = true;
        s.dragStart = r->getMousePos();
        if (!s.autoScroll.isConnected()) r->onFrame->connect(s.autoScroll, [this] { autoScrollTick(); });
    }
    return false;
}

bool ScrollBox::wheelAxis(Axis& axis, float a, float b) {
    if (!axis.scrollbar || !axis.scrollbar->isVisible()) return false;
    const float d = (axis.vertical ? b : a) * axis.inverseRange * WheelPixels;
    if (d == 0.0f) return false;
    if (axis.ticker.isConnected()) {
        axis.target = std::clamp(axis.target - d, 0.0f, 1.0f);
        return true;
    }
    const float position = axis.scrollbar->getPosition();
    axis.previous = axis.current = position;
    const float next = std::clamp(position - d, 0.0f, 1.0f);
    // At the end of the range the wheel is left to whatever encloses the box.
    const bool scrolled = next != axis.target;
    if (scrolled) axis.target = next;
    startAxis(axis, false);
    return scrolled;
}

void ScrollBox::autoScrollTick() {
    P& s = *p_;
    Root* r = root.get();
    if (!s.pressed || !r) {
        s.velocity = {};
        s.autoScroll.disconnect();
        return;
    }
    const Vec2f m = r->getMousePos();
    const Vec2f moved = m - s.dragStart;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < AutoScrollDeadZone) return;

    const float w = dimensions.x;
    const float h = dimensions.y;
    const Vec2f local = m - cachedPosition;
    const Vec2f start = s.dragStart - cachedPosition;
    const Vec2f direction{edgeDirection(local.x, w, AutoScrollEdgeZone), edgeDirection(local.y, h, AutoScrollEdgeZone)};
    // A press near an edge never auto-scrolls.
    if (edgeDirection(start.x, w, AutoScrollEdgeZone) != 0.0f || edgeDirection(start.y, h, AutoScrollEdgeZone) != 0.0f) {
        s.autoScroll.disconnect();
        return;
    }
    if (direction.x != 0.0f || direction.y != 0.0f) {
        s.velocity.x = std::clamp(s.velocity.x + direction.x * AutoScrollAcceleration, -AutoScrollMaxSpeed, AutoScrollMaxSpeed);
        s.velocity.y = std::clamp(s.velocity.y + direction.y * AutoScrollAcceleration, -AutoScrollMaxSpeed, AutoScrollMaxSpeed);
        invalidate();
    } else {
        s.velocity = {};
    }
    for (Axis* axis : {&s.horizontal, &s.vertical}) {
        const float speed = axis->vertical ? s.velocity.y : s.velocity.x;
        axis->target = std::clamp(speed * axis->inverseRange + axis->target, 0.0f, 1.0f);
        startAxis(*axis, false);
    }
}

}  // namespace gui
