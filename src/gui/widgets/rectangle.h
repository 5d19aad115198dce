#pragma once
// gui::Rectangle: a coloured panel, square or with rounded corners, that can blur what lies behind
// it and holds children, which it clips to itself. Backgrounds of panels, menus, toolbars,
// swatches and many cards.

#include "gui/widget.h"

namespace gui {

class Rectangle : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Rectangle;
    static constexpr Vec4f DefaultColor{0.17f, 0.19f, 0.21f, 0.9f};

    explicit Rectangle(const Shared<Widget>& parent) : Widget(parent) {}

    WidgetType getType() const override { return Kind; }
    // Clipped to itself: the blur, the fill, then the children. Nothing when fully clipped.
    void draw(Painter& painter) override;

    // Invalidate when the colour changed.
    void setColor(Vec4f color);
    void setColorRgb(Vec3f color);
    Vec4f getColor() const { return color_; }
    // The next three take effect at the next redraw, which they do not request.
    void setRounded(bool rounded) { rounded_ = rounded; }
    // Also rounded = (radius != 0).
    void setBorderRadius(u8 radius);
    // The widget's translucent flag: what lies behind is blurred (radius 32) before the fill.
    void setTranslucent(bool value) { translucent = value; }

    bool isRounded() const { return rounded_; }
    u8 borderRadius() const { return radius_; }

private:
    Vec4f color_ = DefaultColor;
    bool rounded_ = true;
    u8 radius_ = 5;
};

}  // namespace gui
