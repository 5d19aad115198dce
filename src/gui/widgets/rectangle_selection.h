#pragma once
// gui::RectangleSelection: selecting by dragging a rubber-band rectangle over a widget. The
// selection is a member of the card that uses it, not a widget: attached to a widget it watches
// the widget's mouse events, draws the rectangle in an overlay above the widget's children and
// reports the rectangle (window coordinates) while the drag runs and when it ends. When the widget
// lies in a scroll box the start corner moves with the scrolled content. Owners that do not attach
// it drive onPress, onMove, onRelease and draw from their own handling.

#include "gui/event.h"
#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/signal.h"

namespace gui {

class Custom;
class DrawBackend;

class RectangleSelection {
public:
    static constexpr float DragThreshold = 16.0f;

    RectangleSelection();
    ~RectangleSelection();
    RectangleSelection(const RectangleSelection&) = delete;
    RectangleSelection& operator=(const RectangleSelection&) = delete;

    // (x, y, width, height), dragging, finished.
    Signal<Vec4f, bool, bool> onSelect;

    void detach();
    // Disabling stops new selections, not a running one.
    void setEnabled(bool value);
    void setUseDragThreshold(bool value);
    void onPress(Widget& widget);
    void onMove(Widget& widget);
    void onRelease(Widget& widget);
    // The rectangle's fill and dashed frame; called by the overlay while selecting.
    void draw(Widget& widget);
    // The start corner moved by the scrolling since the press.
    void updateAnchor(Widget& widget);
    bool isSelecting() const { return selecting_; }
    bool isAttached() const { return attached_; }
    // The rectangle between the corrected anchor and the current point.
    Vec4f rectangle() const;

private:
    friend void createRectangleSelection(RectangleSelection& selection, Widget& widget, bool onParent);
    bool handleEvent(Widget& widget, const Event& event);
    void emit(bool dragging, bool finished);

    EventConnection events_;
    bool enabled_ = true;
    Vec2f correctedAnchor_{};
    Vec2f anchor_{};
    Vec2f current_{};
    bool selecting_ = false;
    bool buttonHeld_ = false;
    bool attached_ = false;
    bool dragThreshold_ = false;
    Vec2f scrollAtPress_{};
    bool drawnSinceReport_ = true;
    Weak<Widget> overlay_;
    // Declared last, destroyed first: the overlay's drawing stops before the rest goes.
    WatcherMaster overlayScope_;
};

// Attaches the selection: an overlay child drawn above the widget's children, and a listener on
// the widget (or, with onParent, a pre-listener on its parent that sees every event first).
// Raises std::bad_weak_ptr when the widget is not owned by a shared pointer.
void createRectangleSelection(RectangleSelection& selection, Widget& widget, bool onParent = false);

// A dashed 1-unit frame around the rectangle between two corners: dashes of 4 every 6 units.
void drawDashedFrame(DrawBackend& backend, Vec2f cornerA, Vec2f cornerB, Vec4f color);

}  // namespace gui
