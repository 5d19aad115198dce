#pragma once
// WidgetHandle: the weak reference a maker keeps to a widget it put into the tree (a menu, a
// window, a popup's row), so that it can take the widget out again. The tree owns the widget;
// the handle never keeps it alive, and closing a handle whose widget is gone does nothing.

#include "gui/widget.h"

namespace gui {

class WidgetHandle {
public:
    WidgetHandle() = default;
    WidgetHandle(const Shared<Widget>& widget) : widget_(widget) {}

    WidgetHandle& operator=(const Shared<Widget>& widget) {
        widget_ = widget;
        return *this;
    }

    // Removes the widget from its parent when it still exists, then empties the handle in any
    // case. When the tree held the last reference, the widget is gone when this returns.
    void close() {
        if (Shared<Widget> widget = widget_.lock()) widget->removeFromParent();
        widget_.reset();
    }

    // The widget while it exists; null otherwise.
    Shared<Widget> lock() const { return widget_.lock(); }
    bool expired() const { return widget_.expired(); }

private:
    Weak<Widget> widget_;
};

}  // namespace gui
