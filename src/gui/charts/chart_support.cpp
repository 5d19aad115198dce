#include "gui/charts/chart_support.h"

#include "gui/charts/renderer_canvas.h"
#include "gui/event.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"

namespace gui {

Vec2f pointerPosition(const Widget& widget, const Event& event) {
    if (Root* r = widget.root.get()) return r->getMousePos();
    return {static_cast<float>(event.mouse.x), static_cast<float>(event.mouse.y)};
}

Vec2f lastMousePosition(const Widget& widget) {
    if (Root* r = widget.root.get()) return r->getMousePos();
    return {Widget::NeverDrawn, Widget::NeverDrawn};
}

void drawOnRenderer(Widget& widget, ChartTextCache& texts, Func<void(ChartCanvas&)> drawing) {
    RendererBackend* backend = rendererBackendOf(widget);
    if (!backend) return;
    RendererCanvas canvas(*backend, widget, texts);
    drawing(canvas);
    canvas.sweepTexts();
}

}  // namespace gui
