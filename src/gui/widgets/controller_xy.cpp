#include "gui/widgets/controller_xy.h"

#include <algorithm>
#include <cmath>

#include "gui/event.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"

namespace gui {

struct ControllerXY::DrawHook {
    Func<void(Painter&, ControllerXY&)> draw;
    Shared<Watcher> watcher;
};

ControllerXY::ControllerXY(const Shared<Widget>& parent) : Widget(parent) {}

ControllerXY::~ControllerXY() = default;

Vec2f ControllerXY::getValueClamped() const {
    return {std::clamp(value_.x, 0.0f, 1.0f), std::clamp(value_.y, 0.0f, 1.0f)};
}

Vec2f ControllerXY::handleCentre() const {
    const Vec2f v = getValueClamped();
    return {cachedPosition.x + v.x * dimensions.x, cachedPosition.y + v.y * dimensions.y};
}

float ControllerXY::outOfBounds() const {
    auto outside = [](float v) { return v < 0.0f ? -v : (v > 1.0f ? v - 1.0f : 0.0f); };
    return std::max(outside(value_.x), outside(value_.y));
}

void ControllerXY::setValue(bool notify, Vec2f value) {
    if (value == value_) return;
    value_ = value;
    if (notify && onChange_) onChange_();
    invalidate();
}

void ControllerXY::setOnDraw(WatcherMaster& owner, Func<void(Painter&, ControllerXY&)> fn) {
    if (fn)
        drawHook_ = std::make_unique<DrawHook>(DrawHook{std::move(fn), owner.makeWatcher()});
    else
        drawHook_.reset();
    invalidate();
}

void ControllerXY::pressAt(Vec2f value) {
    if (onPress_) onPress_();
    if (!oobAllowed_) value = {std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f)};
    setValue(true, value);
}

void ControllerXY::valueFromMouse(Vec2f mouse) {
    if (dimensions.x <= 0.0f || dimensions.y <= 0.0f) return;
    Vec2f v{(mouse.x - cachedPosition.x) / dimensions.x, (mouse.y - cachedPosition.y) / dimensions.y};
    if (!oobAllowed_) v = {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
    setValue(true, v);
}

bool ControllerXY::onEvent(Event& event) {
    const bool base = Widget::onEvent(event);
    const Vec2f m = root ? root->getMousePos() : Vec2f{};
    const bool wasHover = hover_;
    if (event.isPointerEvent()) {
        const Vec2f c = handleCentre();
        const float half = HandleSize / 2;
        hover_ = m.x >= c.x - half && m.y >= c.y - half && m.x < c.x + half && m.y < c.y + half;
    } else {
        hover_ = false;
    }
    if (hover_ != wasHover) invalidate();
    if (base) return true;

    switch (event.kind) {
        case EventKind::MouseDown: {
            const Vec2f end = cachedPosition + dimensions;
            const bool inside = m.x >= cachedPosition.x && m.y >= cachedPosition.y && m.x <= end.x && m.y <= end.y;
            if (!inside && !hover_) return false;
            dragging_ = true;
            if (onPress_) onPress_();
            valueFromMouse(m);
            return true;
        }
        case EventKind::MouseMove:
            if (!dragging_) return false;
            valueFromMouse(m);
            return true;
        case EventKind::MouseUp:
            if (!dragging_) return false;
            if (onRelease_) onRelease_();
            dragging_ = false;
            valueFromMouse(m);
            return false;
        default:
            return false;
    }
}

void ControllerXY::draw(Painter& painter) {
    const bool ownMarker = drawHook_ && drawHook_->watcher->isValid();
    if (RendererBackend* backend = rendererBackendOf(*this)) {
        const Vec2f p = painter.currentTransform();
        for (int k = 0; k <= 10; ++k) {
            const float o = static_cast<float>(k) / 10.0f;
            backend->fillRect({1, 1, 1, 0.2f}, {p.x, p.y + o * dimensions.y}, {dimensions.x, 1.0f});
            backend->fillRect({1, 1, 1, 0.2f}, {p.x + o * dimensions.x, p.y}, {1.0f, dimensions.y});
        }
        if (!ownMarker) {
            const Vec2f v = getValueClamped();
            const Vec2f c{p.x + v.x * dimensions.x, p.y + v.y * dimensions.y};
            const float size = HandleSize / 2;
            backend->drawRoundedRectAt({1, 1, 1, hover_ ? 1.0f : 0.7f}, c - Vec2f{size / 2, size / 2}, {size, size},
                                       false, size / 2, 1.0f);
        }
    }
    if (ownMarker) drawHook_->draw(painter, *this);
    Widget::draw(painter);
}

}  // namespace gui
