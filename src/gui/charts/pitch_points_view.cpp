// The points view: markers and dots, the hover label and the press on a marker.

#include "gui/charts/pitch_points_view.h"

#include <cmath>

#include "gui/charts/chart_support.h"
#include "gui/charts/text_label_stand_in.h"
#include "visual/pitch/pitch.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "gui/root.h"

namespace gui {

PitchPointsView::PitchPointsView(const Shared<Widget>& parent, Shared<visual::Pitch> pitch) : PitchDataView(parent) {
    setPitch(std::move(pitch));
}

PitchPointsView::~PitchPointsView() = default;

void PitchPointsView::setOnClick(WatcherMaster& owner, Func<void(const PitchDataPoint&)> callback) {
    onClick_.set(owner, std::move(callback));
}

const PitchDataPoint* PitchPointsView::pointAt(Vec2f local) const {
    for (const PitchDataPoint& point : points) {
        const Vec2f a = toWidget(point.endPosition.value_or(point.position));
        const Vec2f b = toWidget(point.position);
        if (markerDistance(local, a, b) < HitDistance) return &point;
    }
    return nullptr;
}

LocationMarkerPainter PitchPointsView::markerPainter(Vec2f origin) const {
    const PitchRectF full = fullImageRect(origin);
    const auto [offset, size] = getWindow();
    LocationMarkerPainter painter;
    painter.origin = full.position;
    painter.size = full.size;
    painter.aspect = frame().aspect();
    painter.vertical = isVertical();
    // Markers keep their size relative to the shown part when the window zooms in.
    painter.markerScale = 0.3f * std::sqrt(std::abs(size.x * size.y));
    return painter;
}

void PitchPointsView::draw(Painter& painter) {
    // The label is a child but lies over the markers: it is drawn after them.
    Shared<TextLabelStandIn> label = hoverLabel_ && hoverLabel_->visible ? hoverLabel_ : nullptr;
    if (label) label->visible = false;
    PitchDataView::draw(painter);
    if (label) label->visible = true;
    const Vec2f origin = painter.currentTransform();
    drawOnRenderer(*this, texts_, [&](ChartCanvas& canvas) { drawOverlay(canvas, origin); });
    if (label) {
        painter.pushTransform(*label);
        label->draw(painter);
        painter.popTransform();
    }
}

void PitchPointsView::drawOverlay(ChartCanvas& canvas, Vec2f origin) {
    const PitchRectF p = pitchRect();
    if (canvas.pushClip(origin + p.position, p.size) && pitch()) {
        const LocationMarkerPainter markers = markerPainter(origin);
        for (const PitchDataPoint& point : points) {
            markers.draw(canvas, root.get(), point, point.color);
            const Vec2f start = markers.toScreen(point.position);
            const Vec2f end = markers.toScreen(point.endPosition.value_or(point.position));
            canvas.dot(point.color, start, 5.0f, 5.0f);
            canvas.dot(point.color, end, 5.0f, 5.0f);
        }
    }
    canvas.popClip();
}

void PitchPointsView::dropLabel() {
    if (!hoverLabel_) return;
    Shared<TextLabelStandIn> label = std::move(hoverLabel_);
    if (!label->parent.expired()) label->removeFromParent();
}

bool PitchPointsView::onEvent(Event& event) {
    const bool pointer = event.kind == EventKind::MouseMove || event.kind == EventKind::MouseDown;
    const Vec2f local = pointerPosition(*this, event) - cachedPosition;
    const PitchRectF p = pitchRect();
    if (!pointer || !insideInclusive(local, p.position, p.size)) {
        if (hoverLabel_) hoverLabel_->setVisible(false);
        return false;
    }
    const PitchDataPoint* hit = pointAt(local);
    if (event.kind == EventKind::MouseMove) {
        dropLabel();
        if (!hit) return false;
        Root* r = root.get();
        if (r && r->getActiveWindow()) return false;
        hoverLabel_ = std::make_shared<TextLabelStandIn>(shared_from_this(), hit->label ? hit->label() : std::string{});
        hoverLabel_->init();
        addChild(hoverLabel_);
        hoverLabel_->setPosition(local);
        invalidate();
        return false;
    }
    if (!hit) return false;
    onClick_.callNow(*hit);
    return true;
}

}  // namespace gui
