// The base widget's drawing: background, children with the painter's transforms, and the layout
// debug view. The pixels go through the root's draw backend; without one the walk still records
// every widget's position.

#include "gui/draw_backend.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widget.h"

namespace gui {

namespace {

// Pops the child's transform on every way out of its draw.
struct TransformScope {
    Painter& painter;
    TransformScope(Painter& p, Widget& child) : painter(p) { painter.pushTransform(child); }
    ~TransformScope() { painter.popTransform(); }
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;
};

void drawLayoutDebugView(Widget& widget, const Widget& parent, DrawBackend& backend) {
    const Vec2f outer = parent.cachedPosition + widget.position;
    const Vec2f inner = outer + Vec2f{widget.marginLeft, widget.marginTop};
    const Vec2f innerSize = widget.getInnerSize();
    const Vec4f black{0.0f, 0.0f, 0.0f, 1.0f};
    backend.outlineRect(black, outer, widget.dimensions, 1.0f, false);
    backend.outlineRect(black, inner, innerSize, 1.0f, false);
    backend.outlineRect({1.0f, 0.0f, 0.0f, 1.0f}, outer, widget.dimensions, 1.0f, true);
    backend.outlineRect({0.0f, 0.0f, 1.0f, 1.0f}, inner, innerSize, 1.0f, true);
    // The marker changes colour at every redraw of the window.
    const PhysicalWindow* window = widget.getPhysicalWindow();
    const u64 draws = window ? window->drawCount() : 0;
    const Vec4f colors[3] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    backend.fillRect(colors[draws % 3], outer + Vec2f{4.0f, 4.0f}, {3.0f, 3.0f});
}

}  // namespace

void Widget::draw(Painter& painter) {
    drawBackground(painter);
    drawChildren(painter);
}

void Widget::drawBackground(Painter& painter) {
    if (backgroundColor.w <= 0.0f) return;
    Root* r = root.get();
    DrawBackend* backend = r ? r->drawBackend() : nullptr;
    if (!backend) return;
    const Vec2f origin = painter.currentTransform();
    const Vec4f& pad = backgroundPadding;
    const Vec2f rectPosition{origin.x - pad.x, origin.y - pad.z};
    const Vec2f rectSize{dimensions.x + 2.0f * pad.y, dimensions.y + 2.0f * pad.w};
    if (translucent && !r->powersave())
        backend->blurBackground(rectPosition + Vec2f{3.0f, 3.0f}, rectSize - Vec2f{6.0f, 6.0f}, 32.0f, *this);
    if (backgroundRadius != 0)
        backend->fillRoundedRect(backgroundColor, rectPosition, rectSize, backgroundRadius);
    else
        backend->fillRect(backgroundColor, rectPosition, rectSize);
}

void Widget::drawChildren(Painter& painter) {
    Root* r = root.get();
    if (r && r->layoutDebug()) {
        DrawBackend* backend = r->drawBackend();
        Shared<Widget> p = parent.lock();
        if (backend && p) drawLayoutDebugView(*this, *p, *backend);
    }
    // Indexed and held: a draw-time timer callback may change the list.
    for (std::size_t i = 0; i < children.size(); ++i) {
        Shared<Widget> child = children[i];
        if (!child->visible) continue;
        TransformScope scope(painter, *child);
        child->draw(painter);
    }
}

}  // namespace gui
