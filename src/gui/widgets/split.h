#pragma once
// gui::Split: a container that divides its rectangle into two panes, side by side (horizontal
// split, a vertical divider) or stacked (vertical split). The divider sits at a position given in
// pixels or as a fraction of the split's extent, optionally counted back from the far end. Either
// pane can be hidden; a resizable divider can be dragged, with a hover highlight and the resize
// cursor. Each pane is a gui::Buffered made by the split; screens add their content to a pane.
//
// Axis: x for a horizontal split, y for a vertical one; extent: the split's size along it;
// breadth: the size across it.

#include <optional>

#include "gui/layout_enums.h"
#include "gui/widget.h"
#include "util/math/mat4.h"
#include "util/signal.h"

class Texture;

namespace gui {

class Buffered;

class Split : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Split;
    // Closest a drag brings the divider to either end, in pixels or as a fraction.
    static constexpr float DragMarginPixels = 16.0f;
    static constexpr float DragMarginFraction = 0.05f;
    // Half the grab strip's width, and in the middle 5 % of the divider's length.
    static constexpr float GrabHalfWidth = 4.0f;
    static constexpr float GrabHalfWidthMiddle = 5.0f;
    static constexpr u32 HoverTimerKey = 1234;
    static constexpr u32 HoverTicks = 25;
    static constexpr u8 CursorResizeHorizontal = 3;
    static constexpr u8 CursorResizeVertical = 4;

    Split(const Shared<Widget>& parent, SplitMode mode = SplitMode::Stretch);
    ~Split() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void updateLayout() override;
    // A hidden split sees no further motion, so it gives the cursor back now.
    void onHidden() override;
    void cancelInteraction() override;
    // Makes the two panes: the first is child 0, the second child 1.
    void init() override;

    Shared<Buffered> getFirst() const;
    Shared<Buffered> getSecond() const;
    SplitMode mode() const { return mode_; }

    // ---- position ----

    // In pixels. Emits splitPosChanged and relayouts when the mode or the value changes.
    Split& setSplitPos(float pixels);
    // As a fraction of the extent (0.5 is half).
    Split& setSplitPosPercent(float fraction);
    // Later positions count back from the far end (and are then zero or negative).
    void setFromEnd(bool value) { fromEnd_ = value; }
    bool isFromEnd() const { return fromEnd_; }
    // A lower bound for dragging only, in the unit of the current mode; empty removes it.
    void setMinSplitPos(std::optional<float> value) { minDragPos_ = value; }
    // The position of the last layout, in the current unit (isRelative tells which); true goes to
    // hasPosition when given.
    float getSplitPos(bool* hasPosition = nullptr) const;
    float getSplitPosFraction() const;
    float getSplitPosPixels() const;
    float getRequestedSplitPos() const { return requested_; }
    bool isRelative() const { return relative_; }
    float pixelsToFraction(float pixels) const { return pixels / extent(); }
    float fractionToPixels(float fraction) const { return fraction * extent(); }

    // ---- orientation, resizing, panes ----

    Split& setHorizontal() {
        horizontal_ = true;
        return *this;
    }
    Split& setVertical() {
        horizontal_ = false;
        return *this;
    }
    bool isHorizontal() const { return horizontal_; }
    bool isVertical() const { return !horizontal_; }
    Split& setResizable(bool value) {
        resizable_ = value;
        return *this;
    }
    bool isResizable() const { return resizable_; }
    void setFirstVisible(bool value);
    void setSecondVisible(bool value);
    bool isFirstVisible() const { return firstVisible_; }
    bool isSecondVisible() const { return secondVisible_; }
    void setFirstBackground(Vec4f color);
    void setSecondBackground(Vec4f color);

    // ---- interaction state ----

    bool isHovering() const { return hovering_; }
    bool isDragging() const { return dragging_; }
    bool holdsCursor() const { return cursorHeld_; }
    // 0..1 (with the easing's overshoot) while the hover animation runs; 1 before any hover.
    float hoverProgress() const { return hoverProgress_; }
    // Whether the pointer lies in the divider's grab strip (root coordinates).
    bool inGrabStrip(Vec2f mouse) const;

    // Emitted whenever the requested position changes (setters and dragging), before the
    // layout that applies it.
    Signal<> splitPosChanged;

private:
    float extent() const { return horizontal_ ? dimensions.x : dimensions.y; }
    float breadth() const { return horizontal_ ? dimensions.y : dimensions.x; }
    // The unit of the requested position: 1 as a fraction, the extent in pixels.
    // Half the breadth, across the axis: from a pane's corner to the divider's midpoint.
    Vec2f dividerMidOffset() const { return horizontal_ ? Vec2f{0.0f, dimensions.y / 2} : Vec2f{dimensions.x / 2, 0.0f}; }
    float unitLength() const { return relative_ ? 1.0f : extent(); }
    bool dividerActive() const { return resizable_ && firstVisible_ && secondVisible_; }
    Split& requestPosition(float value, bool relative);
    void dragUpdate(Vec2f mouse);
    void hoverEnter();
    void hoverLeave();
    void releaseCursor();
    void drawPane(Painter& painter, Widget& pane);
    void drawDivider(Painter& painter);

    bool relative_ = false;
    float requested_ = 0.0f;
    float effective_ = 0.0f;
    bool hovering_ = false;
    bool horizontal_ = true;
    bool resizable_ = false;
    bool dragging_ = false;
    // A drag update ran since the last draw.
    bool dragStepped_ = false;
    bool cursorHeld_ = false;
    bool fromEnd_ = false;
    bool firstVisible_ = true;
    bool secondVisible_ = true;
    Shared<void> cursorToken_;
    Shared<Texture> gripTexture_;
    float hoverProgress_ = 1.0f;
    Weak<Buffered> first_;
    Weak<Buffered> second_;
    Vec4f highlightColor_{};
    Vec4f dividerColor_{};
    std::optional<float> minDragPos_;
    Mat4 dividerTransform_ = Mat4::identity();
    // The cached idle line holds for this painter offset and hover progress until the next layout.
    Vec2f dividerOrigin_{};
    float dividerProgress_ = 1.0f;
    bool dividerTransformValid_ = false;
    SplitMode mode_;
};

}  // namespace gui
