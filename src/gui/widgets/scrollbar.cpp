#include "gui/widgets/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "gui/draw_backend.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "gui/root.h"
#include "util/signal.h"

namespace gui {

namespace {

// Per tick, the thickness approaches 1 by this share of the distance while hovered, and 0.2 by
// the other while not; the drawn position halves its distance to the target.
constexpr float HoverGrowth = 0.3f;
constexpr float LeaveShrink = 0.2f;
constexpr float PositionApproach = 0.5f;
constexpr float PositionSnap = 0.005f;
constexpr float ThicknessSettled = 0.001f;

}  // namespace

Scrollbar::Scrollbar(const Shared<Widget>& parent) : Widget(parent) {
    if (Root* r = root.get()) r->findColor("accent", color_);
}

Scrollbar::~Scrollbar() {
    onChange_ = nullptr;
    stopStep();
}

void Scrollbar::setHorizontal() { horizontal_ = true; }
void Scrollbar::setVertical() { horizontal_ = false; }

void Scrollbar::setHandleSize(float ratio) {
    handleRatio_ = std::isnan(ratio) ? 1.0f : std::clamp(ratio, MinHandleRatio, 1.0f);
    geometryDirty_ = true;
    invalidate();
}

void Scrollbar::setPosition(float value, bool notify) {
    const float v = limitedToUnit(value);
    if (v == target_) return;
    target_ = v;
    if (notify && onChange_) onChange_(v);
    startStep();
    geometryDirty_ = true;
    invalidate();
}

void Scrollbar::setOnChange(Func<void(float)> callable) { onChange_ = std::move(callable); }

// ---- animation ----

bool Scrollbar::isAnimating() const { return tickStep_ && tickStep_->isConnected(); }

void Scrollbar::startStep() {
    if (isAnimating()) return;
    Root* r = root.get();
    if (!r) return;
    if (!tickStep_) tickStep_ = std::make_unique<SignalConnection<>>();
    r->onFrame->connect(*tickStep_, [this] { step(); });
}

void Scrollbar::stopStep() {
    if (tickStep_) tickStep_->disconnect();
}

void Scrollbar::step() {
    const float d = hovered_ ? (1.0f - thickness_) * HoverGrowth : (IdleThickness - thickness_) * LeaveShrink;
    thickness_ += d;
    invalidate();
    geometryDirty_ = true;

    previous_ = current_;
    current_ += (target_ - current_) * PositionApproach;
    if (std::abs(current_ - target_) > PositionSnap) {
        invalidate();
        return;
    }
    current_ = previous_ = target_;
    invalidate();
    // Runs on until the thickness has settled too.
    if (std::abs(d) <= ThicknessSettled) stopStep();
}

// ---- events ----

bool Scrollbar::containsPointer() const {
    Root* r = root.get();
    if (!r) return false;
    const Vec2f m = r->getMousePos();
    const Vec2f end = cachedPosition + dimensions;
    return m.x >= cachedPosition.x && m.y >= cachedPosition.y && m.x <= end.x && m.y <= end.y;
}

float Scrollbar::pointerAlongAxis() const {
    Root* r = root.get();
    if (!r) return 0.0f;
    const Vec2f m = r->getMousePos();
    return horizontal_ ? m.x : m.y;
}

bool Scrollbar::onEvent(Event& event) {
    if (Widget::onEvent(event)) return true;
    switch (event.kind) {
        case EventKind::MouseDown:
            if (event.mouse.button != MouseButton::Left || !containsPointer()) return false;
            // A relative drag, wherever on the bar it starts.
            dragging_ = true;
            dragStartPointer_ = pointerAlongAxis();
            dragStartPosition_ = target_;
            return true;
        case EventKind::MouseMove: {
            hovered_ = dragging_ || containsPointer();
            if (hovered_ != lastHovered_) {
                lastHovered_ = hovered_;
                startStep();
            }
            // A handle as long as the bar has nowhere to go.
            const float range = barLength() * (1.0f - handleRatio_);
            if (dragging_ && range > 0.0f)
                setPosition(dragStartPosition_ + (pointerAlongAxis() - dragStartPointer_) / range, true);
            return false;
        }
        case EventKind::MouseUp:
            if (event.mouse.button == MouseButton::Left) dragging_ = false;
            return false;
        case EventKind::MouseWheel:
            if (!containsPointer()) return false;
            setPosition(target_ - getWheelStep() * event.wheel.dy, true);
            return true;
        default:
            return false;
    }
}

// ---- layout and drawing ----

void Scrollbar::updateLayout() {
    Widget::updateLayout();
    geometryDirty_ = true;
}

void Scrollbar::updateGeometry(Vec2f offset, float tickProgress) {
    const float length = barLength();
    handleLength_ = handleRatio_ * length;
    handleSize_ = horizontal_ ? Vec2f{handleLength_, dimensions.y} : Vec2f{dimensions.x, handleLength_};
    const float p = std::lerp(previous_, current_, tickProgress);
    const float along = (length - handleLength_) * p;
    handlePosition_ = offset + (horizontal_ ? Vec2f{along, 0.0f} : Vec2f{0.0f, along});
}

void Scrollbar::draw(Painter& painter) {
    if (isAnimating()) {
        geometryDirty_ = true;
        invalidate();
    }
    const Vec2f offset = painter.currentTransform();
    if (offset != cachedOffset_ || geometryDirty_) {
        cachedOffset_ = offset;
        updateGeometry(offset, painter.tickProgress);
    }
    geometryDirty_ = false;

    Root* r = root.get();
    if (DrawBackend* backend = r ? r->drawBackend() : nullptr) {
        Vec2f position = handlePosition_;
        Vec2f size = handleSize_;
        // Thinned towards the far edge: the bottom of a horizontal bar, the right of a vertical one.
        if (horizontal_) {
            size.y = thickness_ * handleSize_.y;
            position.y += handleSize_.y - size.y;
        } else {
            size.x = thickness_ * handleSize_.x;
            position.x += handleSize_.x - size.x;
        }
        const float radius = std::min({handleLength_, MaxCornerRadius, 0.5f * std::min(size.x, size.y)});
        backend->fillRoundedRect(color_, position, size, radius);
    }
    Widget::draw(painter);
}

}  // namespace gui
