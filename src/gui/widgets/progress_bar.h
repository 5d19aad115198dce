#pragma once
// gui::ProgressBar: a fraction between 0 and 1 shown as a filled bar, horizontal or vertical,
// drawn in one pass by the progress shape of the toolkit.

#include "gui/widget.h"

namespace gui {

class ProgressBar : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::ProgressBar;

    explicit ProgressBar(const Shared<Widget>& parent) : Widget(parent) {}

    WidgetType getType() const override { return Kind; }
    void draw(Painter& painter) override;

    // Clamped to 0..1; invalidates when the stored value changes.
    void setValue(float value);
    float getValue() const { return value_; }
    // The next three take effect at the next redraw, which they do not request.
    void setColor(Vec3f color) { color_ = color; }
    void setBorderEnabled(bool enabled) { borderEnabled_ = enabled; }
    void setVertical(bool vertical) { vertical_ = vertical; }

    Vec3f getColor() const { return color_; }
    bool isBorderEnabled() const { return borderEnabled_; }
    bool isVertical() const { return vertical_; }

private:
    float value_ = 0.0f;
    Vec3f color_{1.0f, 1.0f, 0.0f};
    bool borderEnabled_ = true;
    bool vertical_ = false;
};

}  // namespace gui
