// The scroll box's construction, its setters, the layout pass with the content placement, and the
// animations that move the scrollbars: the per-axis ticker and the per-frame step.

#include "gui/widgets/scroll_box.h"

#include <algorithm>
#include <cmath>

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/scroll_box_state.h"
#include "gui/widgets/scrollbar.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

namespace gui {

namespace {

// Share of the remaining distance an axis eases per tick, and where it stops.
constexpr float AxisApproach = 0.4f;
constexpr float AxisSettled = 0.00005f;


// Where content smaller than the box sits: 1 centres it, 2 puts it at the far end, anything else
// at the start.
float alignedStart(int align, float boxExtent, float contentExtent) {
    if (align == 1) return std::max(boxExtent / 2.0f - contentExtent / 2.0f, 0.0f);
    if (align == 2) return std::max(boxExtent - contentExtent, 0.0f);
    return 0.0f;
}

}  // namespace

ScrollBox::ScrollBox(const Shared<Widget>& parent) : Widget(parent), p_(std::make_unique<P>()) {
    p_->vertical.vertical = true;
}

ScrollBox::~ScrollBox() {
    p_->autoScroll.disconnect();
    p_->frameListener.disconnect();
    // A scrollbar held elsewhere may outlive the box: it must not call back into it.
    for (Axis* axis : {&p_->vertical, &p_->horizontal}) {
        axis->ticker.disconnect();
        if (axis->scrollbar) axis->scrollbar->setOnChange(nullptr);
    }
}

void ScrollBox::init() {
    Widget::init();
    Root* r = root.get();
    if (TextureCache* cache = r ? r->textureCache() : nullptr) {
        // Each picture is dark along the edge it is named for and fades away from it.
        constexpr const char* Paths[] = {"gui/gradient_top.webp", "gui/gradient_bottom.webp", "gui/gradient_left.webp",
                                         "gui/gradient_right.webp"};
        for (std::size_t i = 0; i < 4; ++i) p_->gradients[i] = cache->get(ImageSource{Paths[i], false}, 1, false, 0);
    }
    for (Axis* axis : {&p_->horizontal, &p_->vertical}) {
        auto bar = makeChild<Scrollbar>(*this);
        axis->scrollbar = bar.get();
        bar->setPosition(0.0f, true);
        if (axis->vertical)
            bar->setVertical();
        else
            bar->setHorizontal();
        bar->setOnChange([this, axis](float position) {
            axis->changed = true;
            // A position set on the scrollbar itself (its drag or wheel, a reset by the layout)
            // becomes the axis's resting place, so that a later animation, the auto-scroll and the
            // edge fades start from where the view is rather than from where it was.
            if (!axis->ticker.isConnected()) axis->target = axis->previous = axis->current = position;
            if (p_->frameListener.isConnected()) return;
            if (Root* r = root.get()) r->onBeforeDraw->connect(p_->frameListener, [this](float t) { frameStep(t); });
        });
    }
}

// ---- setters ----

ScrollBox& ScrollBox::setContent(const Shared<Widget>& content) {
    p_->content = content;
    for (Axis* axis : {&p_->horizontal, &p_->vertical}) {
        if (axis->scrollbar) bringChildToFront(axis->scrollbar);
    }
    return *this;
}

Shared<Widget> ScrollBox::getScrolledContent() const { return p_->content.lock(); }

void ScrollBox::setAlignHoriz(int align) { p_->alignHoriz = align; }
void ScrollBox::setAlignVert(int align) { p_->alignVert = align; }

void ScrollBox::setScrollXEnabled(bool enabled) {
    p_->horizontal.enabled = enabled;
    if (!enabled && p_->horizontal.scrollbar) p_->horizontal.scrollbar->setVisible(false);
}

void ScrollBox::setScrollYEnabled(bool enabled) {
    p_->vertical.enabled = enabled;
    if (!enabled && p_->vertical.scrollbar) p_->vertical.scrollbar->setVisible(false);
}

bool ScrollBox::isScrollbarXVisible() const { return p_->horizontal.scrollbar && p_->horizontal.scrollbar->isVisible(); }
bool ScrollBox::isScrollbarYVisible() const { return p_->vertical.scrollbar && p_->vertical.scrollbar->isVisible(); }

void ScrollBox::setShowTopGradient(bool show) { p_->showTopGradient = show; }
void ScrollBox::setShowLeftGradient(bool show) { p_->showLeftGradient = show; }

Vec2f ScrollBox::contentOffset() const {
    const Shared<Widget> content = p_->content.lock();
    return content ? content->position : Vec2f{};
}

float ScrollBox::contentExtent(bool horizontal) const { return p_->axis(horizontal).contentExtent; }
Scrollbar& ScrollBox::scrollbarX() const { return *p_->horizontal.scrollbar; }
Scrollbar& ScrollBox::scrollbarY() const { return *p_->vertical.scrollbar; }
float ScrollBox::scrollTarget(bool horizontal) const { return p_->axis(horizontal).target; }
Vec2f ScrollBox::autoScrollVelocity() const { return p_->velocity; }

// ---- programmatic scrolling ----

void ScrollBox::startAxis(Axis& axis, bool restart) {
    if (axis.ticker.isConnected() && !restart) return;
    Root* r = root.get();
    if (!r) return;
    r->onFrame->connect(axis.ticker, [this, a = &axis] { tickAxis(*a); });
}

void ScrollBox::tickAxis(Axis& axis) {
    axis.previous = axis.current;
    axis.current += (axis.target - axis.current) * AxisApproach;
    // The change handler marks the axis changed and wakes the frame step.
    if (axis.scrollbar) axis.scrollbar->setPosition(axis.current, true);
    if (std::abs(axis.current - axis.target) < AxisSettled) axis.ticker.disconnect();
}

void ScrollBox::scrollTo(bool horizontal, float offset, bool animate) {
    Axis& axis = p_->axis(horizontal);
    const float boxExtent = horizontal ? dimensions.x : dimensions.y;
    seekAxis(axis, offset / (axis.contentExtent - boxExtent), animate);
}

void ScrollBox::seekAxis(Axis& axis, float fraction, bool animate) {
    // An infinite quotient (content as large as the box) points at the end it leans to.
    axis.target = limitedToUnit(fraction);
    if (!animate) axis.previous = axis.current = axis.target;
    startAxis(axis, true);
}

void ScrollBox::scrollToChild(Widget& widget, bool animate) {
    const Shared<Widget> content = p_->content.lock();
    if (!content) return;
    // The widget's top edge in the content's coordinates, summed over every level between them,
    // however deep the widget sits.
    float top = 0.0f;
    Widget* level = &widget;
    while (level != content.get()) {
        top += level->position.y;
        const Shared<Widget> up = level->parent.lock();
        if (!up) return;
        level = up.get();
    }
    if (content->parent.lock().get() != this) return;
    const float h = dimensions.y;
    seekAxis(p_->vertical, (top - h / 2.0f) / (p_->vertical.contentExtent - h), animate);
}

// ---- layout ----

void ScrollBox::updateLayout() {
    matchDimensionsOf(parent);
    const float w = dimensions.x;
    const float h = dimensions.y;
    if (p_->horizontal.scrollbar)
        p_->horizontal.scrollbar->setRect({0.0f, h - ScrollbarThickness}, {w, ScrollbarThickness});
    if (p_->vertical.scrollbar)
        p_->vertical.scrollbar->setRect({w - ScrollbarThickness, 0.0f}, {ScrollbarThickness, h});

    if (const Shared<Widget> content = p_->content.lock()) {
        p_->horizontal.contentExtent = content->dimensions.x;
        p_->vertical.contentExtent = content->dimensions.y;
        for (Axis* axis : {&p_->horizontal, &p_->vertical}) {
            if (!axis->enabled || !axis->scrollbar) continue;
            const float boxExtent = axis->vertical ? h : w;
            axis->viewRatio = boxExtent / axis->contentExtent;
            const float inverse = 1.0f / (axis->contentExtent - boxExtent);
            axis->inverseRange = std::isfinite(inverse) ? inverse : 0.0f;
            if (axis->viewRatio < 1.0f) {
                axis->scrollbar->setVisible(true);
                axis->scrollbar->setHandleSize(axis->viewRatio);
            } else {
                axis->scrollbar->setVisible(false);
                axis->scrollbar->setPosition(0.0f, true);
            }
        }
        placeContent();
    }
    Widget::updateLayout();
}

void ScrollBox::placeContent() {
    const Shared<Widget> content = p_->content.lock();
    if (!content) return;
    const float w = dimensions.x;
    const float h = dimensions.y;
    const Vec2f size = content->dimensions;
    const float dx = (size.x - w) * (p_->horizontal.scrollbar ? p_->horizontal.scrollbar->getPosition() : 0.0f);
    const float dy = (size.y - h) * (p_->vertical.scrollbar ? p_->vertical.scrollbar->getPosition() : 0.0f);
    content->setPosition(
        {alignedStart(p_->alignHoriz, w, size.x) - dx, alignedStart(p_->alignVert, h, size.y) - dy});
    // Hover states follow content that moves under a resting pointer.
    if (Root* r = root.get()) {
        const Vec2f m = r->getMousePos();
        Event motion = Event::pointer(EventKind::MouseMove, static_cast<i32>(m.x), static_cast<i32>(m.y));
        content->onEvent(motion);
    }
}

void ScrollBox::frameStep(float tickProgress) {
    updateLayout();
    bool anyChanged = false;
    for (Axis* axis : {&p_->horizontal, &p_->vertical}) {
        if (!axis->changed) continue;
        anyChanged = true;
        axis->changed = false;
        if (axis->ticker.isConnected() && axis->scrollbar)
            axis->scrollbar->setPosition(std::lerp(axis->previous, axis->current, tickProgress), true);
    }
    if (!anyChanged) {
        p_->frameListener.disconnect();
        return;
    }
    placeContent();
    markDirty();
}

}  // namespace gui
