#pragma once
// The drag label of a physical window: while the user drags items from one place to another, a
// small dark label with a text follows the mouse, the window holds the move cursor and a mouse
// button release calls the drag's release callback. PhysicalWindow::startDrag and endDrag run it.

#include <string_view>

#include "gui/widget.h"
#include "util/signal.h"
#include "util/types.h"

namespace gui {

class PhysicalWindow;

class DragLabel {
public:
    // The cursor kind of the window layer that shows moving.
    static constexpr u8 MoveCursor = 7;
    // Where the label sits relative to the mouse.
    static constexpr Vec2f MouseOffset{10.0f, -7.0f};

    explicit DragLabel(PhysicalWindow& window);
    // Removes a live label and releases the cursor; the release callback is not called.
    ~DragLabel();
    DragLabel(const DragLabel&) = delete;
    DragLabel& operator=(const DragLabel&) = delete;

    // Ends a running drag, then shows the label under the window's top widget. Returns the new
    // drag's number (1 upward).
    u64 start(std::string_view text, Func<void()> onRelease);
    // Releases the cursor, drops the callback, stops following and removes the label.
    void end();
    // Calls the release callback once and forgets it; false when none was set.
    bool release();
    // The number of the running drag; 0 when none runs.
    u64 current() const { return running_ ? drag_ : 0; }
    Widget* label() const { return label_.lock().get(); }

private:
    void follow();

    PhysicalWindow& window_;
    SignalConnection<> follow_;
    Func<void()> onRelease_;
    Weak<Widget> label_;
    Shared<void> cursor_;
    u64 drag_ = 0;
    bool running_ = false;
};

// The label itself: a dark flow with the text, shadowed, in 15 points, under the top widget.
Shared<Widget> makeDragLabelWidget(Widget& top, std::string_view text);

}  // namespace gui
