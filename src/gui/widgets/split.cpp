#include "gui/widgets/split.h"

#include <algorithm>
#include <cmath>

#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "util/render/texture.h"

namespace gui {

namespace {

struct PaneRect {
    Vec2f position;
    Vec2f size;
};

// A vector with `along` on the split's axis and `across` on the other.
Vec2f onAxes(bool horizontal, float along, float across) {
    return horizontal ? Vec2f{along, across} : Vec2f{across, along};
}

}  // namespace

Split::Split(const Shared<Widget>& parent, SplitMode mode) : Widget(parent), mode_(mode) {
    if (Root* r = root.get()) {
        highlightColor_ = r->getColorVec4("accent");
        dividerColor_ = r->getColorVec4("background_light");
    }
}

Split::~Split() = default;

void Split::init() {
    Widget::init();
    first_ = makeChild<Buffered>(*this);
    second_ = makeChild<Buffered>(*this);
}

Shared<Buffered> Split::getFirst() const { return first_.lock(); }
Shared<Buffered> Split::getSecond() const { return second_.lock(); }

// ---- position ----

Split& Split::requestPosition(float value, bool relative) {
    // A NaN never equals the stored value, so it always counts as a change.
    if (relative == relative_ && value == requested_) return *this;
    relative_ = relative;
    requested_ = value;
    splitPosChanged.emit();
    markDirty();
    return *this;
}

Split& Split::setSplitPos(float pixels) { return requestPosition(pixels, false); }
Split& Split::setSplitPosPercent(float fraction) { return requestPosition(fraction, true); }

float Split::getSplitPos(bool* hasPosition) const {
    if (hasPosition) *hasPosition = true;
    return effective_;
}

float Split::getSplitPosFraction() const { return relative_ ? effective_ : effective_ / extent(); }
float Split::getSplitPosPixels() const { return relative_ ? effective_ * extent() : effective_; }

// ---- panes ----

void Split::setFirstVisible(bool value) {
    if (value == firstVisible_) return;
    firstVisible_ = value;
    if (Shared<Buffered> pane = getFirst()) pane->setVisible(value);
    markDirty();
}

void Split::setSecondVisible(bool value) {
    if (value == secondVisible_) return;
    secondVisible_ = value;
    if (Shared<Buffered> pane = getSecond()) pane->setVisible(value);
    markDirty();
}

void Split::setFirstBackground(Vec4f color) {
    if (Shared<Buffered> pane = getFirst()) pane->setBackgroundColor(color);
}

void Split::setSecondBackground(Vec4f color) {
    if (Shared<Buffered> pane = getSecond()) pane->setBackgroundColor(color);
}

// ---- layout ----

void Split::updateLayout() {
    Widget::updateLayout();
    if (mode_ == SplitMode::Stretch) setDimensions(availableSize(false).size);

    const float unit = unitLength();
    if (!secondVisible_) {
        effective_ = unit;
    } else if (!firstVisible_) {
        effective_ = 0.0f;
    } else {
        float r = requested_ + (fromEnd_ ? unit : 0.0f);
        // Written so that a NaN request lands at 0 rather than spreading into the panes.
        if (!(r > 0.0f)) r = 0.0f;
        if (r > unit) r = unit;
        effective_ = r;
    }

    const float pixels = getSplitPosPixels();
    const float length = extent();
    const float across = breadth();
    PaneRect first;
    PaneRect second;
    if (firstVisible_) first = {{}, onAxes(horizontal_, pixels, across)};
    if (!firstVisible_) {
        second = {{}, dimensions};
    } else if (secondVisible_) {
        second = {onAxes(horizontal_, pixels, 0.0f), onAxes(horizontal_, length - pixels, across)};
    }

    // On the pixel grid, so that the panes' buffers are not resampled at fractional offsets.
    const float scale = getScale();
    if (Shared<Buffered> pane = getFirst())
        pane->setRect(snapToPixels(first.position, scale), snapToPixels(first.size, scale));
    if (Shared<Buffered> pane = getSecond())
        pane->setRect(snapToPixels(second.position, scale), snapToPixels(second.size, scale));
    if (resizable_) dividerTransformValid_ = false;
}

// ---- pointer ----

bool Split::inGrabStrip(Vec2f mouse) const {
    const Vec2f origin = cachedPosition;
    const float across = breadth();
    const float divider = (horizontal_ ? origin.x : origin.y) + getSplitPosPixels();
    const float start = horizontal_ ? origin.y : origin.x;
    const float alongDivider = horizontal_ ? mouse.y : mouse.x;
    const float towardDivider = horizontal_ ? mouse.x : mouse.y;
    // Wider in the middle, where the grip is drawn.
    const float half = std::fabs(alongDivider - (start + across / 2)) < DragMarginFraction * across / 2
                           ? GrabHalfWidthMiddle
                           : GrabHalfWidth;
    return towardDivider >= divider - half && towardDivider < divider + half && alongDivider >= start &&
           alongDivider < start + across;
}

void Split::dragUpdate(Vec2f mouse) {
    const float length = extent();
    const float t = horizontal_ ? mouse.x - cachedPosition.x : mouse.y - cachedPosition.y;
    float next;
    if (!relative_) {
        const float lower = std::max(DragMarginPixels, minDragPos_.value_or(DragMarginPixels));
        const float upper = length - DragMarginPixels;
        // In a split shorter than both margins the upper bound wins.
        const float q = std::min(upper, std::max(lower, t));
        next = fromEnd_ ? q - length : q;
    } else {
        const float lower = std::max(DragMarginFraction, minDragPos_.value_or(DragMarginFraction));
        const float q = std::min(1.0f - DragMarginFraction, std::max(lower, t / length));
        next = fromEnd_ ? q - 1.0f : q;
    }
    if (next == requested_) return;
    requested_ = next;
    splitPosChanged.emit();
    markDirty();
}

void Split::hoverEnter() {
    PhysicalWindow* window = getPhysicalWindow();
    if (!hovering_) {
        hovering_ = true;
        hoverProgress_ = 0.0f;
        if (window) {
            window->addTimer(
                this, Easing::OutBack, HoverTicks,
                [this](float progress) {
                    hoverProgress_ = progress;
                    invalidate();
                },
                HoverTimerKey, false);
        }
    }
    if (!cursorHeld_) {
        NativeWindow* native = window ? window->nativeWindow() : nullptr;
        if (native) cursorToken_ = native->holdCursor(horizontal_ ? CursorResizeHorizontal : CursorResizeVertical);
        cursorHeld_ = true;
        invalidate();
    }
}

void Split::hoverLeave() {
    hovering_ = false;
    if (cursorHeld_) {
        releaseCursor();
        invalidate();
    }
}

void Split::releaseCursor() {
    cursorToken_.reset();
    cursorHeld_ = false;
}

bool Split::onEvent(Event& event) {
    const bool pointer = event.isKind5to8();
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    const bool inStrip = pointer && inGrabStrip(mouse);

    if (dragging_) {
        if (event.kind == EventKind::MouseMove) {
            // At most one relayout per drawn frame, however many motions arrive.
            if (!dragStepped_) {
                dragUpdate(mouse);
                dragStepped_ = true;
                invalidate();
            }
            return true;
        }
        if (event.kind == EventKind::MouseUp) {
            dragUpdate(mouse);
            dragging_ = false;
        }
    }

    if (event.kind == EventKind::MouseMove) {
        // Leaving also covers a divider that stopped being draggable under the pointer, so the
        // resize cursor is never left behind.
        if (dividerActive() && inStrip)
            hoverEnter();
        else
            hoverLeave();
    } else if (event.kind == EventKind::MouseDown && dividerActive() && inStrip) {
        dragging_ = true;
        return true;
    }
    return Widget::onEvent(event);
}

void Split::onHidden() {
    Widget::onHidden();
    hovering_ = false;
    dragging_ = false;
    releaseCursor();
}

void Split::cancelInteraction() {
    Widget::cancelInteraction();
    hovering_ = false;
    dragging_ = false;
    releaseCursor();
}

}  // namespace gui
