#pragma once
// gui::Knob: a circular control whose value is the angle from its centre to the pointer
// (radians, atan2 in window coordinates: 0 right, pi/2 down). The user presses on the disc and
// drags. The disc is centred on the knob's rectangle of its last draw, with half the width as
// radius.

#include "gui/widget.h"

class Texture;

namespace gui {

class Knob : public Widget {
public:
    explicit Knob(const Shared<Widget>& parent) : Widget(parent) {}

    WidgetType getType() const override { return WidgetType::Knob; }
    // The base dispatch, then hover on pointer events, and the press, drag and release on the
    // disc. A press on the disc and the drag that follows are reported handled.
    bool onEvent(Event& event) override;

    float value() const { return value_; }
    // Stores the angle and redraws; the change callable is not called.
    void setValue(float angle);
    void setOnChange(Func<void(float)> callable) { onChange_ = std::move(callable); }
    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }

    // For press, motion and release: whether the pointer lies on the disc (closer to the centre
    // than the radius). Redraws when that changed.
    void updateHover(const Event& event);
    // The pointer's angle becomes the value, with the change callable, unless it is unchanged.
    void updateFromPointer();

    // The knob's picture, drawn by its owner's drawing code.
    Shared<Texture> body;

private:
    Vec2f centre() const { return cachedPosition + dimensions * 0.5f; }

    float value_ = 0.0f;
    bool hovered_ = false;
    bool pressed_ = false;
    Func<void(float)> onChange_;
};

}  // namespace gui
