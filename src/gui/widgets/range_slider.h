#pragma once
// gui::RangeSlider: a sub-range of 0..1 chosen with two handles (first <= second); the user drags
// either handle or the bar between them.

#include "gui/widget.h"

namespace gui {

class RangeSlider : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::RangeSlider;
    static constexpr float HandleWidth = 4.0f;
    // Extra reach of a handle's hit area on each side.
    static constexpr float HandleReach = 8.0f;

    explicit RangeSlider(const Shared<Widget>& parent);

    WidgetType getType() const override { return Kind; }
    // A press that starts a drag, and the drag's moves and release, are consumed.
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void init() override;

    // Clamped to 0..1; the other value is pushed to keep first <= second. No callback runs.
    void setValueFirst(float value);
    void setValueSecond(float value);
    float getValueFirst() const { return first_; }
    float getValueSecond() const { return second_; }
    // Called with the stored (clamped) value when a drag changes it.
    void setOnChangeFirst(Func<void(float)> fn) { onFirst_ = std::move(fn); }
    void setOnChangeSecond(Func<void(float)> fn) { onSecond_ = std::move(fn); }
    void setSteps(i32 steps);
    bool isDragging() const { return dragFirst_ || dragSecond_ || dragRange_; }

private:
    bool storeFirst(float value);
    bool storeSecond(float value);
    void dragStep(Vec2f mouse);
    float handleX(float value) const { return cachedPosition.x + value * dimensions.x - HandleWidth / 2; }

    float first_ = 0.0f;
    float second_ = 0.0f;
    Vec4f rangeColor_{1.0f, 1.0f, 1.0f, 1.0f};
    bool dragFirst_ = false;
    bool dragSecond_ = false;
    bool dragRange_ = false;
    float dragStartX_ = 0.0f;
    float dragStartFirst_ = 0.0f;
    float dragStartSecond_ = 0.0f;
    i32 steps_ = 0;
    Func<void(float)> onFirst_;
    Func<void(float)> onSecond_;
};

}  // namespace gui
