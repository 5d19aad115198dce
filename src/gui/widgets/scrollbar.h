#pragma once
// gui::Scrollbar: a bar along one axis whose single handle shows and sets a position from 0 to 1.
// It draws no track, only the handle: a rounded "accent" bar that hugs the far edge as a thin
// line while idle and grows to the full thickness while the pointer is over the bar or drags it.
// A press anywhere on the bar starts a relative drag (the position never jumps to the pointer);
// the wheel over the bar moves the position by half the handle ratio per unit. The drawn handle
// eases towards a new position, and its thickness towards its hover state, on the root's tick;
// the step is connected only while something moves.

#include <algorithm>
#include <cmath>

#include "gui/widget.h"

template <class... Args>
class SignalConnection;

namespace gui {

// A scroll position clamped to 0..1; NaN (an empty range) reads as 0.
inline float limitedToUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

class Scrollbar : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Scrollbar;
    static constexpr float MinHandleRatio = 0.05f;
    // The drawn thickness as a fraction of the full thickness while idle.
    static constexpr float IdleThickness = 0.2f;
    static constexpr float MaxCornerRadius = 8.0f;

    explicit Scrollbar(const Shared<Widget>& parent);
    ~Scrollbar() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void updateLayout() override;

    // The orientation only; the geometry follows at the next layout or position change.
    void setHorizontal();
    void setVertical();
    bool isHorizontal() const { return horizontal_; }

    // The handle's length as a fraction of the bar, limited to 0.05..1.
    void setHandleSize(float ratio);
    float getHandleSize() const { return handleRatio_; }

    // The position as last set (what owners use), 0..1.
    float getPosition() const { return target_; }
    // Limits the value to 0..1 (a NaN gives 0); an unchanged position does nothing at all.
    // Otherwise stores it, calls the change callable at once when notify is set, and starts the
    // handle's glide.
    void setPosition(float value, bool notify = true);
    // A plain callable: its owner must outlive the bar or replace it.
    void setOnChange(Func<void(float)> callable);

    bool isDragging() const { return dragging_; }
    bool isHovered() const { return hovered_; }
    // The position change per wheel unit.
    float getWheelStep() const { return 0.5f * handleRatio_; }

    // The drawn handle: its eased position after the last tick and the tick before, and the
    // thickness factor (0.2 idle, up to 1 while hovered).
    float currentPosition() const { return current_; }
    float previousPosition() const { return previous_; }
    float thicknessFactor() const { return thickness_; }
    // The tick step is connected (the handle moves or changes thickness).
    bool isAnimating() const;

    // The full-thickness handle rectangle on the screen, as of the last draw.
    Vec2f handlePosition() const { return handlePosition_; }
    Vec2f handleSize() const { return handleSize_; }

private:
    void startStep();
    void stopStep();
    void step();
    bool containsPointer() const;
    float barLength() const { return horizontal_ ? dimensions.x : dimensions.y; }
    float pointerAlongAxis() const;
    void updateGeometry(Vec2f offset, float tickProgress);

    Vec2f handlePosition_{};
    Vec2f handleSize_{};
    float handleRatio_ = 0.3f;
    float handleLength_ = 0.0f;
    float target_ = 0.0f;
    float current_ = 0.0f;
    float previous_ = 0.0f;
    bool hovered_ = false;
    // The hover state of the previous motion, to start the thickness animation on a change.
    bool lastHovered_ = false;
    bool dragging_ = false;
    float dragStartPointer_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    bool horizontal_ = false;
    bool geometryDirty_ = true;
    float thickness_ = IdleThickness;
    Vec2f cachedOffset_{};
    Vec4f color_{1.0f, 1.0f, 1.0f, 1.0f};
    uniqptr<SignalConnection<>> tickStep_;
    Func<void(float)> onChange_;
};

}  // namespace gui
