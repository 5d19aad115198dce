// Event dispatch and listeners, redraw requests, the inherited scale, visibility and the
// background setters.

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "util/log.h"
#include "util/signal.h"

namespace gui {

namespace {

// Emits to connections, then to live subscriptions, until one handles the event.
bool emitUntilHandled(EventSignal& signal, const Event& event) {
    bool handled = false;
    signal.emitWithCollector(event, [&handled](const bool& result) {
        handled = result;
        return !result;
    });
    return handled;
}

EventSignal& signalOf(uniqptr<EventSignal>& slot) {
    if (!slot) slot = std::make_unique<EventSignal>();
    return *slot;
}

}  // namespace

bool Widget::onEvent(Event& event) {
    if (preEvents && emitUntilHandled(*preEvents, event)) return true;
    if (clipVisible) {
        // A copy: listeners and children may add or remove children during the dispatch.
        const std::vector<Shared<Widget>> snapshot = children;
        for (std::size_t i = snapshot.size(); i-- > 0;) {
            Widget& child = *snapshot[i];
            if (!child.visible) continue;
            if (child.onEvent(event)) return true;
        }
    }
    if (events) return emitUntilHandled(*events, event);
    return false;
}

void Widget::addListener(EventConnection& connection, EventListener listener) {
    signalOf(events).connect(connection, std::move(listener));
}

void Widget::addPreListener(EventConnection& connection, EventListener listener) {
    signalOf(preEvents).connect(connection, std::move(listener));
}

void Widget::addWatchedListener(WatcherMaster& master, EventListener listener) {
    signalOf(events).subscribe(master, std::move(listener));
}

void Widget::addWatchedPreListener(WatcherMaster& master, EventListener listener) {
    signalOf(preEvents).subscribe(master, std::move(listener));
}

void Widget::invalidate() {
    if (Shared<Widget> target = invalidateTarget.lock()) {
        target->invalidate();
        return;
    }
    for (Shared<Widget> a = parent.lock(); a; a = a->parent.lock()) {
        if (Shared<Widget> target = a->invalidateTarget.lock()) {
            invalidateTarget = target;
            target->invalidate();
            return;
        }
    }
}

float Widget::getScale() {
    if (scaleSource) return *scaleSource;
    for (Shared<Widget> a = parent.lock(); a; a = a->parent.lock()) {
        if (a->scaleSource) {
            scaleSource = a->scaleSource;
            return *scaleSource;
        }
    }
    log::write(log::Error, "FIXME: getScale() without parent");
    return 1.0f;
}

void Widget::setVisible(bool value) {
    if (value == visible) return;
    visible = value;
    if (Shared<Widget> p = parent.lock())
        p->markDirty();
    else
        markDirty();
    if (!value) onHidden();
    invalidate();
}

void Widget::setBackgroundColor(Vec4f color) {
    if (color == backgroundColor) return;
    backgroundColor = color;
    invalidate();
}

void Widget::setBackgroundColorByName(std::string_view themeName) {
    if (Root* r = root.get()) setBackgroundColor(r->getColorVec4(themeName));
}

void Widget::setDrawOffset(Vec2f offset) {
    drawOffset = offset;
    invalidate();
}

}  // namespace gui
