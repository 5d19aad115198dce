#pragma once
// gui::ScrollBox: a viewport the size of its parent over one content widget, shifted by a scroll
// offset per axis. A horizontal and a vertical scrollbar along the bottom and right edges show
// only when the content does not fit. The wheel scrolls smoothly by 60 pixels per unit (the left
// Shift key turns the vertical wheel horizontal); a press on the content dragged towards an edge
// scrolls automatically; owners scroll to an offset or to a child. Fades along the edges show that
// content lies beyond them, and everything inside is clipped to the box.
//
// Each axis keeps its position as a fraction 0..1 of the scrollable range (content extent less
// box extent). The scrollbars hold the authoritative positions; an eased animation per axis
// drives them for wheel, auto-scroll and programmatic scrolling.

#include "gui/widget.h"

namespace gui {

class Scrollbar;

class ScrollBox : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::ScrollBox;
    // Thickness of the scrollbars; pointer events this far beyond the right and bottom edges
    // still count as inside.
    static constexpr float ScrollbarThickness = 12.0f;
    // Pixels per wheel unit.
    static constexpr float WheelPixels = 60.0f;
    // Auto-scroll: the pointer must have moved this far from the press, and then lie within the
    // edge zone; a press that began inside the zone never auto-scrolls.
    static constexpr float AutoScrollDeadZone = 40.0f;
    static constexpr float AutoScrollEdgeZone = 16.0f;
    // Speed gained per tick in an edge zone, and its limit, in pixels per tick.
    static constexpr float AutoScrollAcceleration = 0.4f;
    static constexpr float AutoScrollMaxSpeed = 32.0f;
    static constexpr float GradientSize = 24.0f;

    explicit ScrollBox(const Shared<Widget>& parent);
    ~ScrollBox() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void updateLayout() override;
    // The box is always its parent's size.
    bool followsParentSize() const override { return true; }
    // Loads the edge gradients and makes the two scrollbars.
    void init() override;

    // The widget to scroll, held weakly: callers make it with the box as its parent and add it
    // first. The scrollbars move above it.
    ScrollBox& setContent(const Shared<Widget>& content);
    Shared<Widget> getScrolledContent() const;

    // 0 left (top), 1 centre, 2 right (bottom), for content smaller than the box; from the next
    // layout pass.
    void setAlignHoriz(int align);
    void setAlignVert(int align);
    // A disabled axis hides its scrollbar at once, is no longer measured and no longer scrolls.
    void setScrollXEnabled(bool enabled);
    void setScrollYEnabled(bool enabled);
    bool isScrollbarXVisible() const;
    bool isScrollbarYVisible() const;
    void setShowTopGradient(bool show);
    void setShowLeftGradient(bool show);

    // Scrolls one axis to an offset in pixels, eased when animate is set; the scrollbar moves at
    // the next tick.
    void scrollTo(bool horizontal, float offset, bool animate);
    // Brings a widget inside the content to the middle of the view (vertical axis); nothing when
    // the widget is not inside this box.
    void scrollToChild(Widget& widget, bool animate);

    // The content's position relative to the box (scroll offsets and alignment); (0, 0) without
    // content.
    Vec2f contentOffset() const;
    // The content's width (true) or height (false) at the last layout pass.
    float contentExtent(bool horizontal) const;

    Scrollbar& scrollbarX() const;
    Scrollbar& scrollbarY() const;
    // Where the axis's eased animation goes, 0..1.
    float scrollTarget(bool horizontal) const;
    // The auto-scroll speed in pixels per tick.
    Vec2f autoScrollVelocity() const;

    struct Axis;
    struct P;

private:
    // Connects the axis's ticker; restart reconnects a running one.
    void startAxis(Axis& axis, bool restart);
    void tickAxis(Axis& axis);
    // Sets the axis's target to the fraction limited to 0..1 and starts the ticker.
    void seekAxis(Axis& axis, float fraction, bool animate);
    void placeContent();
    // Once per frame while a scrollbar keeps changing: layout, then the scrollbars at the frame's
    // tick progress.
    void frameStep(float tickProgress);
    bool wheelAxis(Axis& axis, float a, float b);
    void autoScrollTick();
    // Outside the box enlarged by the scrollbar thickness to the right and downwards.
    bool pointerOutside() const;

    uniqptr<P> p_;
};

}  // namespace gui
