#include "gui/widgets/range_slider.h"

#include <algorithm>

#include "gui/event.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"

namespace gui {

namespace {

// Left and top edges inside, right and bottom outside.
bool contains(Vec2f origin, Vec2f size, Vec2f point) {
    return point.x >= origin.x && point.y >= origin.y && point.x < origin.x + size.x && point.y < origin.y + size.y;
}

}  // namespace

RangeSlider::RangeSlider(const Shared<Widget>& parent) : Widget(parent) {
    if (Root* r = root.get()) r->findColor("light", rangeColor_);
}

void RangeSlider::init() {
    Widget::init();
    setDimensions({200.0f, 24.0f});
}

bool RangeSlider::storeFirst(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (second_ < v) second_ = v;
    if (v == first_) return false;
    first_ = v;
    invalidate();
    return true;
}

bool RangeSlider::storeSecond(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (first_ > v) first_ = v;
    if (v == second_) return false;
    second_ = v;
    invalidate();
    return true;
}

void RangeSlider::setValueFirst(float value) { storeFirst(value); }
void RangeSlider::setValueSecond(float value) { storeSecond(value); }

void RangeSlider::setSteps(i32 steps) {
    if (steps == steps_) return;
    steps_ = steps;
    invalidate();
}

void RangeSlider::dragStep(Vec2f mouse) {
    if (dimensions.x <= 0.0f) return;
    const float u = (mouse.x - cachedPosition.x + HandleWidth / 2) / dimensions.x;
    const float oldFirst = first_;
    const float oldSecond = second_;
    if (dragFirst_) {
        storeFirst(u);
    } else if (dragSecond_) {
        storeSecond(u);
    } else if (dragRange_) {
        const float d = (dragStartX_ - mouse.x) / dimensions.x;
        // The bar keeps its width against either end.
        const float width = dragStartSecond_ - dragStartFirst_;
        const float a = std::clamp(dragStartFirst_ - d, 0.0f, 1.0f - width);
        storeFirst(a);
        storeSecond(a + width);
    }
    // Listeners hear the stored values, and only when they changed.
    if (first_ != oldFirst && onFirst_) onFirst_(first_);
    if (second_ != oldSecond && onSecond_) onSecond_(second_);
}

bool RangeSlider::onEvent(Event& event) {
    if (Widget::onEvent(event)) return true;
    if (!event.isPointerEvent()) return false;
    const Vec2f m = root ? root->getMousePos() : Vec2f{};
    const float h = dimensions.y;
    switch (event.kind) {
        case EventKind::MouseDown: {
            if (isDragging() || event.mouse.button != MouseButton::Left) return false;
            const Vec2f reach{HandleWidth + 2 * HandleReach, h};
            const float x1 = handleX(first_);
            const float x2 = handleX(second_);
            if (contains({x1 - HandleReach, cachedPosition.y}, reach, m)) {
                dragFirst_ = true;
            } else if (contains({x2 - HandleReach, cachedPosition.y}, reach, m)) {
                dragSecond_ = true;
            } else if (contains({x1, cachedPosition.y}, {x2 - x1, h}, m)) {
                dragRange_ = true;
                dragStartX_ = m.x;
                dragStartFirst_ = first_;
                dragStartSecond_ = second_;
            } else {
                return false;
            }
            dragStep(m);
            return true;
        }
        case EventKind::MouseMove:
            if (!isDragging()) return false;
            dragStep(m);
            return true;
        case EventKind::MouseUp:
            if (!isDragging()) return false;
            dragStep(m);
            dragFirst_ = dragSecond_ = dragRange_ = false;
            return true;
        default:
            return false;
    }
}

void RangeSlider::draw(Painter& painter) {
    if (RendererBackend* backend = rendererBackendOf(*this)) {
        const Vec2f p = painter.currentTransform();
        const float w = dimensions.x;
        const float h = dimensions.y;
        backend->fillRect(rangeColor_, {p.x + first_ * w, p.y + h / 4}, {(second_ - first_) * w, h / 2});
        backend->outlineRect({1, 1, 1, 1}, {p.x, p.y + h / 4}, {w, h / 2}, 1.0f, false);
        for (i32 i = 0; steps_ > 0 && i <= steps_; ++i) {
            const float x = p.x + static_cast<float>(i) * w / static_cast<float>(steps_);
            backend->fillRect({1, 1, 1, 0.5f}, {x - 0.5f, p.y + h / 4}, {1.0f, h / 2});
        }
        backend->fillRect({1, 1, 1, 1}, {p.x + first_ * w - HandleWidth / 2, p.y}, {HandleWidth, h});
        backend->fillRect({1, 1, 1, 1}, {p.x + second_ * w - HandleWidth / 2, p.y}, {HandleWidth, h});
    }
    Widget::draw(painter);
}

}  // namespace gui
