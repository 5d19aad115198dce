#pragma once
// Stand-in for the toolkit's hover text label (gui::TextLabel, which the GUI components subsystem
// brings): one line of text on a dark rounded box, sized to its text when drawn. The pitch points
// view shows the hovered point's label with it.

#include <string>

#include "gui/charts/renderer_canvas.h"
#include "gui/widget.h"

namespace gui {

class TextLabelStandIn : public Widget {
public:
    TextLabelStandIn(const Shared<Widget>& parent, std::string text);
    ~TextLabelStandIn() override;

    WidgetType getType() const override { return WidgetType::Tooltip; }
    void draw(Painter& painter) override;
    const std::string& text() const { return text_; }

    void drawOn(ChartCanvas& canvas, Vec2f origin);

private:
    std::string text_;
    ChartTextCache texts_;
};

}  // namespace gui
