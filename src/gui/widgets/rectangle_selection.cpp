#include "gui/widgets/rectangle_selection.h"

#include <algorithm>
#include <cmath>

#include "gui/draw_backend.h"
#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/scroll_box.h"

namespace gui {

namespace {

constexpr Vec4f Fill{0.0f, 0.0f, 0.0f, 0.2f};
constexpr Vec4f Frame{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float DashLength = 4.0f;
constexpr float DashPeriod = 6.0f;

// The content position of the nearest scroll box above the widget; (0, 0) without one.
Vec2f scrollPosition(Widget& widget) {
    auto* box = static_cast<ScrollBox*>(widget.findAncestorOfType(WidgetType::ScrollBox));
    return box ? box->contentOffset() : Vec2f{};
}

bool insideWithBorders(const Widget& widget, Vec2f m) {
    const Vec2f p = widget.cachedPosition;
    return m.x >= p.x && m.x <= p.x + widget.dimensions.x && m.y >= p.y && m.y <= p.y + widget.dimensions.y;
}

Vec2f mouseOf(const Widget& widget) {
    Root* r = widget.root.get();
    return r ? r->getMousePos() : Vec2f{};
}

}  // namespace

RectangleSelection::RectangleSelection() = default;

RectangleSelection::~RectangleSelection() { detach(); }

void createRectangleSelection(RectangleSelection& selection, Widget& widget, bool onParent) {
    Shared<Widget> target = widget.shared_from_this();
    auto overlay = std::make_shared<Custom>(target);
    overlay->init();
    target->addChild(overlay);
    selection.overlay_ = overlay;
    Custom* raw = overlay.get();
    overlay->setOnDraw(selection.overlayScope_, [&selection, raw](Painter&) {
        Shared<Widget> owner = raw->parent.lock();
        if (owner && selection.selecting_) selection.draw(*owner);
    });
    Weak<Widget> weak = target;
    EventListener listener = [&selection, weak](const Event& event) {
        if (Shared<Widget> w = weak.lock()) selection.handleEvent(*w, event);
        return false;
    };
    Shared<Widget> parent = target->parent.lock();
    if (onParent && parent) parent->addPreListener(selection.events_, std::move(listener));
    else target->addListener(selection.events_, std::move(listener));
    selection.attached_ = true;
}

void RectangleSelection::detach() {
    events_.disconnect();
    if (Shared<Widget> overlay = overlay_.lock(); overlay && !overlay->parent.expired()) overlay->removeFromParent();
    overlay_.reset();
}

void RectangleSelection::setEnabled(bool value) { enabled_ = value; }
void RectangleSelection::setUseDragThreshold(bool value) { dragThreshold_ = value; }

bool RectangleSelection::handleEvent(Widget& widget, const Event& event) {
    switch (event.kind) {
        case EventKind::MouseDown:
            if (event.mouse.button == MouseButton::Left && enabled_) onPress(widget);
            break;
        case EventKind::MouseUp:
            if (event.mouse.button == MouseButton::Left) onRelease(widget);
            break;
        case EventKind::MouseMove:
            onMove(widget);
            break;
        case EventKind::MouseWheel:
            if (selecting_) updateAnchor(widget);
            break;
        default:
            break;
    }
    return false;
}

void RectangleSelection::updateAnchor(Widget& widget) {
    correctedAnchor_ = anchor_ - (scrollAtPress_ - scrollPosition(widget));
}

void RectangleSelection::onPress(Widget& widget) {
    const Vec2f m = mouseOf(widget);
    if (!enabled_ || !insideWithBorders(widget, m)) return;
    scrollAtPress_ = scrollPosition(widget);
    anchor_ = correctedAnchor_ = current_ = m;
    selecting_ = !dragThreshold_;
    buttonHeld_ = true;
}

void RectangleSelection::onMove(Widget& widget) {
    const Vec2f m = mouseOf(widget);
    if (buttonHeld_ && dragThreshold_ && !selecting_) {
        const Vec2f d = m - correctedAnchor_;
        if (std::sqrt(d.x * d.x + d.y * d.y) > DragThreshold) selecting_ = true;
    }
    if (!selecting_) return;
    current_ = m;
    if (drawnSinceReport_) {
        updateAnchor(widget);
        emit(true, false);
        drawnSinceReport_ = false;
        widget.invalidate();
    }
}

void RectangleSelection::onRelease(Widget& widget) {
    buttonHeld_ = false;
    if (!selecting_) return;
    current_ = mouseOf(widget);
    updateAnchor(widget);
    emit(false, true);
    widget.invalidate();
    selecting_ = false;
}

Vec4f RectangleSelection::rectangle() const {
    const Vec2f a = correctedAnchor_;
    return {std::min(a.x, current_.x), std::min(a.y, current_.y), std::fabs(current_.x - a.x), std::fabs(current_.y - a.y)};
}

void RectangleSelection::emit(bool dragging, bool finished) { onSelect.emit(rectangle(), dragging, finished); }

void RectangleSelection::draw(Widget& widget) {
    updateAnchor(widget);
    Root* r = widget.root.get();
    if (DrawBackend* backend = r ? r->drawBackend() : nullptr) {
        const Vec4f rect = rectangle();
        backend->fillRect(Fill, {rect.x, rect.y}, {rect.z, rect.w});
        drawDashedFrame(*backend, correctedAnchor_, current_, Frame);
    }
    drawnSinceReport_ = true;
}

void drawDashedFrame(DrawBackend& backend, Vec2f cornerA, Vec2f cornerB, Vec4f color) {
    const float left = std::min(cornerA.x, cornerB.x), right = std::max(cornerA.x, cornerB.x);
    const float top = std::min(cornerA.y, cornerB.y), bottom = std::max(cornerA.y, cornerB.y);
    for (float x = left; x < right - 1.0f; x += DashPeriod) {
        const float w = std::min(right - 1.0f - x, DashLength);
        backend.fillRect(color, {x, top}, {w, 1.0f});
        backend.fillRect(color, {x, bottom - 1.0f}, {w, 1.0f});
    }
    for (float y = top; y < bottom - 1.0f; y += DashPeriod) {
        const float h = std::min(bottom - 1.0f - y, DashLength);
        backend.fillRect(color, {left, y}, {1.0f, h});
        backend.fillRect(color, {right - 1.0f, y}, {1.0f, h});
    }
}

}  // namespace gui
