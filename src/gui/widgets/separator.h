#pragma once
// gui::Separator: a 2-unit dividing line, horizontal or vertical, in the theme's text colour at
// 15 % opacity. Without an explicit length it spans the space its ancestors leave it, so a
// separator in a column of settings runs across the whole column. It takes no input.

#include <optional>

#include "gui/layout_enums.h"
#include "gui/widget.h"

namespace gui {

class Separator : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Separator;
    static constexpr float Thickness = 2.0f;
    static constexpr float Opacity = 0.15f;

    explicit Separator(const Shared<Widget>& parent) : Widget(parent) {}

    WidgetType getType() const override { return Kind; }
    // Never takes an event; neither its listeners nor its children see any.
    bool onEvent(Event& event) override;
    // Only the line: no background and no children.
    void draw(Painter& painter) override;
    // The colour becomes the theme's "text".
    void init() override;

    void setOrientation(Orientation value);
    Orientation orientation() const { return orientation_; }
    // Shown from the next draw; the layout is not run again for it.
    void setLength(float value) { length_ = value; }
    std::optional<float> length() const { return length_; }
    // The line's size as the next draw paints it.
    Vec2f lineSize() const;

private:
    Orientation orientation_ = Orientation::Horizontal;
    std::optional<float> length_;
    Vec4f color_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace gui
