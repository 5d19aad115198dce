// Geometry setters, the available space, the base layout step, pixel snapping and the timed
// callbacks that run on the widget's window.

#include <cmath>
#include <limits>

#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widget.h"

namespace gui {

void Widget::setRect(Vec2f newPosition, Vec2f newDimensions) {
    if (newPosition == position && newDimensions == dimensions) return;
    markDirty();
    invalidate();
    if (!(newDimensions == dimensions)) {
        dimensions = newDimensions;
        if (Shared<Widget> p = parent.lock()) p->markDirty();
    }
    if (!(newPosition == position)) position = newPosition;
}

void Widget::matchDimensionsOf(const Weak<Widget>& other) {
    if (Shared<Widget> w = other.lock()) setDimensions(w->dimensions);
}

float Widget::getInnerWidth() const {
    const float w = dimensions.x - marginLeft - marginRight;
    return w < 0.0f ? 0.0f : w;
}

float Widget::getInnerHeight() const {
    const float h = dimensions.y - marginTop - marginBottom;
    return h < 0.0f ? 0.0f : h;
}

Vec2f Widget::getAbsolutePosition() const {
    Vec2f result = position;
    for (Shared<Widget> a = parent.lock(); a; a = a->parent.lock()) result += a->position;
    return result;
}

namespace {

void setMarginField(Widget& widget, float& field, float value) {
    if (field == value) return;
    field = value;
    widget.markDirty();
}

}  // namespace

void Widget::setMarginLeft(float value) { setMarginField(*this, marginLeft, value); }
void Widget::setMarginRight(float value) { setMarginField(*this, marginRight, value); }
void Widget::setMarginTop(float value) { setMarginField(*this, marginTop, value); }
void Widget::setMarginBottom(float value) { setMarginField(*this, marginBottom, value); }

void Widget::setMargin(float value) {
    if (marginLeft == value && marginRight == value && marginTop == value && marginBottom == value) return;
    marginLeft = marginRight = marginTop = marginBottom = value;
    markDirty();
}

std::optional<float> Widget::getWidthFromParent() const {
    if (autoWidth()) return std::nullopt;
    return widthFromParent;
}

std::optional<float> Widget::getHeightFromParent() const {
    if (autoHeight()) return std::nullopt;
    return heightFromParent;
}

ComputedAxes Widget::computedAxes() const {
    return {autoWidth() || widthFromParent.has_value(), autoHeight() || heightFromParent.has_value()};
}

bool Widget::isSizeComputed() const {
    const ComputedAxes axes = computedAxes();
    return axes.width || axes.height;
}

Widget* Widget::findSizeAnchor(Widget* widget) {
    Shared<Widget> held;
    while (widget) {
        if (!widget->isSizeComputed()) return widget;
        held = widget->parent.lock();
        widget = held.get();
    }
    return nullptr;
}

AvailableSpace Widget::availableSize(bool withPosition) const {
    float sumLeft = marginLeft;
    float sumRight = marginRight;
    float sumTop = marginTop;
    float sumBottom = marginBottom;
    float sumX = withPosition ? position.x : 0.0f;
    float sumY = withPosition ? position.y : 0.0f;
    float availableWidth = 0.0f;
    float availableHeight = 0.0f;
    bool searchWidth = true;
    bool searchHeight = true;

    for (Shared<Widget> a = parent.lock(); a && (searchWidth || searchHeight); a = a->parent.lock()) {
        const ComputedAxes axes = a->computedAxes();
        if (searchWidth) {
            if (axes.width) {
                sumLeft += a->marginLeft;
                sumRight += a->marginRight;
                if (withPosition) sumX += a->position.x;
            } else {
                availableWidth = a->getInnerWidth();
                searchWidth = false;
            }
        }
        if (searchHeight) {
            if (axes.height) {
                sumTop += a->marginTop;
                sumBottom += a->marginBottom;
                if (withPosition) sumY += a->position.y;
            } else {
                availableHeight = a->getInnerHeight();
                searchHeight = false;
            }
        }
    }

    AvailableSpace space;
    space.offset = {sumLeft, sumTop};
    if (withPosition)
        space.size = {availableWidth - sumRight - sumX, availableHeight - sumBottom - sumY};
    else
        space.size = {availableWidth - sumLeft - sumRight, availableHeight - sumTop - sumBottom};
    return space;
}

bool Widget::markDirty() {
    if (dirty || !visible) return false;
    Root* r = root.get();
    return r && r->insertDirty(this);
}

void Widget::markChildrenDirty() {
    for (const Shared<Widget>& child : children) {
        if (child->visible) child->markDirty();
    }
}

void Widget::markComputedChildrenDirty() {
    for (const Shared<Widget>& child : children) {
        if (child->visible && (child->isSizeComputed() || child->followsParentSize())) child->markDirty();
    }
}

void Widget::setOnLayout(Func<void()> callable) {
    onLayout = std::move(callable);
    markDirty();
}

void Widget::updateLayout() {
    if (onLayout) onLayout();

    std::optional<AvailableSpace> space;
    if (!autoWidth() && widthFromParent) {
        space = availableSize(true);
        float w = space->size.x + *widthFromParent;
        if (maxWidth && !(w < *maxWidth)) w = *maxWidth;
        setRect(position, {w, dimensions.y});
    }
    if (!autoHeight() && heightFromParent) {
        if (!space) space = availableSize(true);
        float h = space->size.y + *heightFromParent;
        if (maxHeight && !(h < *maxHeight)) h = *maxHeight;
        setRect(position, {dimensions.x, h});
    }

    if (isSizeComputed())
        markComputedChildrenDirty();
    else
        markChildrenDirty();
}

float snapToPixels(float value, float scale) {
    float r = value * scale;
    r = r < 0.0f ? r - 0.5f : r + 0.5f;
    return std::trunc(r) / scale;
}

Vec2f snapToPixels(Vec2f value, float scale) { return {snapToPixels(value.x, scale), snapToPixels(value.y, scale)}; }

namespace {

// seconds × 60 ticks, truncated; negative, NaN and huge durations are kept in range.
u32 ticksOf(float seconds) {
    const float ticks = seconds * 60.0f;
    if (!(ticks > 0.0f)) return 0;
    if (ticks >= static_cast<float>(std::numeric_limits<i32>::max())) return std::numeric_limits<i32>::max();
    return static_cast<u32>(ticks);
}

}  // namespace

u32 Widget::scheduleTimer(Easing easing, float seconds, Func<void(float)> callable, bool force) {
    PhysicalWindow* window = getPhysicalWindow();
    if (!window) {
        // Nothing would ever tick it: show the end state, as with animations disabled.
        if (callable) callable(1.0f);
        return 0;
    }
    const u32 key = window->nextTimerKey(this);
    window->addTimer(this, easing, ticksOf(seconds), std::move(callable), key, force);
    return key;
}

u32 Widget::animateRect(Easing easing, std::optional<Vec2f> targetPosition, std::optional<Vec2f> targetDimensions,
                        float seconds) {
    const Vec2f startPosition = position;
    const Vec2f startDimensions = dimensions;
    // The timer belongs to this widget and dies with it, so `this` outlives every call.
    auto step = [this, startPosition, startDimensions, targetPosition, targetDimensions](float t) {
        if (targetPosition) setRect(startPosition * (1.0f - t) + *targetPosition * t, dimensions);
        if (targetDimensions) setRect(position, startDimensions * (1.0f - t) + *targetDimensions * t);
    };
    return scheduleTimer(easing, seconds, std::move(step), false);
}

}  // namespace gui
