#include "gui/charts/text_label_stand_in.h"

#include "gui/charts/chart_support.h"
#include "gui/painter.h"

namespace gui {

TextLabelStandIn::TextLabelStandIn(const Shared<Widget>& parent, std::string text)
    : Widget(parent), text_(std::move(text)) {}

TextLabelStandIn::~TextLabelStandIn() = default;

void TextLabelStandIn::draw(Painter& painter) {
    const Vec2f origin = painter.currentTransform();
    drawOnRenderer(*this, texts_, [&](ChartCanvas& canvas) { drawOn(canvas, origin); });
}

void TextLabelStandIn::drawOn(ChartCanvas& canvas, Vec2f origin) {
    const ChartText line{text_, "", 13.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 320.0f};
    const Vec2f size = canvas.textSize(line);
    const Vec2f padding{8.0f, 5.0f};
    const Vec2f box = size + padding * 2.0f;
    dimensions = box;
    canvas.fillRect({0.08f, 0.09f, 0.11f, 0.92f}, origin, box);
    canvas.text(line, origin + padding);
}

}  // namespace gui
