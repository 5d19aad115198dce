#pragma once
// gui::ControllerXY: a square pad on which the user drags a handle to set a two-axis value, each
// axis in 0..1 unless values outside are allowed (the handle then stays on the edge).

#include "gui/widget.h"
#include "util/co/watcher.h"

namespace gui {

class ControllerXY : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::ControllerXY;
    static constexpr float HandleSize = 32.0f;

    explicit ControllerXY(const Shared<Widget>& parent);
    ~ControllerXY() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;

    Vec2f getValue() const { return value_; }
    Vec2f getValueClamped() const;
    // Nothing when equal; else stores, runs onChange with notify, redraws.
    void setValue(bool notify, Vec2f value);
    // A press at the value as the pointer makes one: the press callable, then the value with
    // notification (for key control and scripted input).
    void pressAt(Vec2f value);
    void setOnChange(Func<void()> fn) { onChange_ = std::move(fn); }
    void setOnPress(Func<void()> fn) { onPress_ = std::move(fn); }
    void setOnRelease(Func<void()> fn) { onRelease_ = std::move(fn); }
    // Draws over the pad instead of the default handle while the owner's watcher is valid (a
    // location marker, say); the grid stays.
    void setOnDraw(WatcherMaster& owner, Func<void(Painter&, ControllerXY&)> fn);
    void setOobAllowed(bool value) { oobAllowed_ = value; }
    // The last drawn position plus the clamped value × size.
    Vec2f handleCentre() const;
    bool isHovered() const { return hover_; }
    bool isDragging() const { return dragging_; }
    // How far the value lies outside 0..1 on the worse axis; 0 inside.
    float outOfBounds() const;

private:
    void valueFromMouse(Vec2f mouse);

    Vec2f value_{0.5f, 0.5f};
    bool oobAllowed_ = false;
    bool hover_ = false;
    bool dragging_ = false;
    Func<void()> onChange_;
    Func<void()> onPress_;
    Func<void()> onRelease_;
    struct DrawHook;
    uniqptr<DrawHook> drawHook_;
};

}  // namespace gui
