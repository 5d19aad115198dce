// The flow's settings, its layout pass (column, row, wrapping rows, measuring), its alignment in
// the parent and its drawing. The drag to reorder is in flow_reorder.cpp.

#include "gui/widgets/flow.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "gui/draw_backend.h"
#include "gui/painter.h"
#include "gui/root.h"

namespace gui {

Flow::Flow(const Shared<Widget>& parent) : Widget(parent) {}

Flow::~Flow() {
    rows_.clear();
    onReorder_.reset();
    candidate_.reset();
    dragged_.reset();
}

std::string Flow::debugString() const {
    return fmt::format("{}, dir={}, inner_align={} {}", Widget::debugString(), flowDirectionName(direction_),
                       alignHorizName(innerAlignHoriz_), alignVertName(innerAlignVert_));
}

// ---- settings ----

Flow& Flow::setDirection(FlowDirection value) {
    if (direction_ != value) {
        direction_ = value;
        markDirty();
    }
    return *this;
}

Flow& Flow::setAlignHoriz(AlignHoriz value) {
    if (alignHoriz_ != value) {
        alignHoriz_ = value;
        markDirty();
    }
    return *this;
}

Flow& Flow::setAlignVert(AlignVert value) {
    if (alignVert_ != value) {
        alignVert_ = value;
        markDirty();
    }
    return *this;
}

Flow& Flow::setAlignDirect() {
    alignDirect_ = true;
    return *this;
}

Flow& Flow::setInnerAlignHoriz(AlignHoriz value) {
    innerAlignHoriz_ = value;
    return *this;
}

Flow& Flow::setInnerAlignVert(AlignVert value) {
    innerAlignVert_ = value;
    return *this;
}

Flow& Flow::setReorderable(bool value) {
    reorderable_ = value;
    return *this;
}

Flow& Flow::setSpacing(float value) {
    spacing_ = value;
    return *this;
}

Flow& Flow::setRepositionChildren(bool value) {
    repositionChildren_ = value;
    return *this;
}

void Flow::setStretchMode(StretchMode value) {
    if (stretchMode_ == value) return;
    stretchMode_ = value;
    markDirty();
}

void Flow::setFixedSize(bool width, bool height) {
    fixedWidth_ = width;
    fixedHeight_ = height;
}

void Flow::setOnReorder(WatcherMaster& owner, Func<void(u32 from, u32 to)> callback) {
    onReorder_.set(owner, std::move(callback));
}

// ---- layout ----

Vec2f Flow::snap(Vec2f value) const {
    // getScale is not const: it may fill the widget's scale cache.
    return snapToPixels(value, const_cast<Flow*>(this)->getScale());
}

Flow::Padding Flow::leadingPadding() const {
    const Shared<Widget> p = parent.lock();
    if (p && p->isFlow()) return {};
    return {marginLeft, marginTop};
}

void Flow::updateLayout() {
    Widget::updateLayout();
    const Padding pad = leadingPadding();

    Vec2f content{};
    if (!repositionChildren_) {
        content = measureChildren(pad);
    } else {
        switch (direction_) {
            case FlowDirection::Down: content = layoutColumn(pad); break;
            case FlowDirection::Right: content = layoutRow(pad); break;
            case FlowDirection::BoxRight: content = layoutWrapping(pad); break;
        }
    }
    contentSize_ = snap(content);

    setDimensions({fixedWidth_ ? dimensions.x : contentSize_.x, fixedHeight_ ? dimensions.y : contentSize_.y});
    alignInParent();
    // Children that follow this flow's size lay out again against the new one.
    markComputedChildrenDirty();
}

Vec2f Flow::measureChildren(Padding pad) const {
    float right = 0.0f;
    float bottom = 0.0f;
    for (const Shared<Widget>& child : children) {
        if (!child->visible) continue;
        right = std::max(right, child->position.x + child->dimensions.x + child->marginLeft + child->marginRight);
        bottom = std::max(bottom, child->position.y + child->dimensions.y + child->marginTop + child->marginBottom);
    }
    return {right + pad.left, bottom + pad.top};
}

namespace {

// A stretched child fills the line inside its own margins.
float stretchedLength(float line, float marginBefore, float marginAfter) {
    return std::max(0.0f, line - marginBefore - marginAfter);
}

}  // namespace

Vec2f Flow::layoutColumn(Padding pad) {
    Vec2f content{};
    float acc = 0.0f;
    float cross = 0.0f;
    const Widget* last = nullptr;
    float lastY = 0.0f;
    // Indexed and held: a child's setters may not change the list, but a held reference keeps
    // the loop safe whatever they do.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Shared<Widget> child = children[i];
        if (!child->visible) continue;
        const float y = pad.top + child->marginTop + acc;
        const float x = pad.left + child->marginLeft;
        child->setPosition(snap({x, y}));
        acc += child->marginTop + child->dimensions.y + child->marginBottom + spacing_;
        cross = std::max(cross, child->dimensions.x + child->marginLeft + child->marginRight);
        last = child.get();
        lastY = y;
    }
    if (last) content.y = lastY + last->dimensions.y + last->marginBottom + marginBottom;

    switch (stretchMode_) {
        case StretchMode::None: content.x = pad.left + marginRight + cross; break;
        case StretchMode::Children:
            content.x = cross;
            for (std::size_t i = 0; i < children.size(); ++i) {
                const Shared<Widget> child = children[i];
                child->setDimensions(
                    {stretchedLength(cross, child->marginLeft, child->marginRight), child->dimensions.y});
            }
            break;
        case StretchMode::Parent: {
            const float width = availableSize(false).size.x;
            content.x = width;
            for (std::size_t i = 0; i < children.size(); ++i) {
                const Shared<Widget> child = children[i];
                child->setDimensions(
                    {stretchedLength(width, child->marginLeft, child->marginRight), child->dimensions.y});
            }
            break;
        }
    }

    // By design the inner alignment looks at the content width alone, not at padding or margins.
    if (innerAlignHoriz_ != AlignHoriz::Left) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Shared<Widget> child = children[i];
            const float x = innerAlignHoriz_ == AlignHoriz::Center ? content.x * 0.5f - 0.5f * child->dimensions.x
                                                                   : content.x - child->dimensions.x;
            child->setPosition(snap({x, child->position.y}));
        }
    }
    return content;
}

Vec2f Flow::layoutRow(Padding pad) {
    Vec2f content{};
    float acc = 0.0f;
    float cross = 0.0f;
    const Widget* last = nullptr;
    float lastX = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Shared<Widget> child = children[i];
        if (!child->visible) continue;
        const float x = pad.left + child->marginLeft + acc;
        const float y = pad.top + child->marginTop;
        child->setPosition(snap({x, y}));
        acc += child->marginLeft + child->dimensions.x + child->marginRight + spacing_;
        cross = std::max(cross, child->dimensions.y + child->marginTop + child->marginBottom);
        last = child.get();
        lastX = x;
    }
    if (last) content.x = lastX + last->dimensions.x + last->marginRight + marginRight;

    switch (stretchMode_) {
        case StretchMode::None: content.y = pad.top + marginBottom + cross; break;
        case StretchMode::Children:
            content.y = cross;
            for (std::size_t i = 0; i < children.size(); ++i) {
                const Shared<Widget> child = children[i];
                child->setDimensions(
                    {child->dimensions.x, stretchedLength(cross, child->marginTop, child->marginBottom)});
            }
            break;
        case StretchMode::Parent: {
            const float height = availableSize(false).size.y;
            content.y = height;
            for (std::size_t i = 0; i < children.size(); ++i) {
                const Shared<Widget> child = children[i];
                child->setDimensions(
                    {child->dimensions.x, stretchedLength(height, child->marginTop, child->marginBottom)});
            }
            break;
        }
    }

    if (innerAlignVert_ != AlignVert::Top) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Shared<Widget> child = children[i];
            const float y = innerAlignVert_ == AlignVert::Center ? content.y * 0.5f - 0.5f * child->dimensions.y
                                                                 : content.y - child->dimensions.y;
            child->setPosition(snap({child->position.x, y}));
        }
    }
    return content;
}

Vec2f Flow::layoutWrapping(Padding pad) {
    const float available = availableSize(true).size.x;
    const float maxW = maxWidth ? *maxWidth : std::numeric_limits<float>::max();
    const float limit = std::min(available, maxW) - marginRight;

    rows_.clear();
    float x = pad.left;
    float y = pad.top;
    float rowHeight = 0.0f;
    bool rowHasChild = false;
    // Hidden children are placed and take space too, so that showing one does not reflow the
    // others.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Shared<Widget> child = children[i];
        // A row always takes its first child, however wide: breaking before it would only leave
        // an empty row behind.
        if (rowHasChild && x + child->dimensions.x > limit) {
            rows_.push_back(y);
            y += rowHeight + spacing_;
            x = pad.left;
            rowHeight = 0.0f;
        }
        child->setPosition(snap({x, y + child->marginTop}));
        rowHeight = std::max(rowHeight, child->dimensions.y + child->marginTop);
        rows_.push_back(y + rowHeight);
        x += child->dimensions.x + spacing_;
        rowHasChild = true;
    }

    Vec2f content{};
    for (const Shared<Widget>& child : children) {
        content.x = std::max(content.x, child->position.x + child->dimensions.x);
        content.y = std::max(content.y, child->position.y + child->dimensions.y);
    }
    return content;
}

void Flow::alignInParent() {
    if (alignHoriz_ == AlignHoriz::Left && alignVert_ == AlignVert::Top) return;

    Vec2f origin;
    Vec2f area;
    if (alignDirect_) {
        const Shared<Widget> p = parent.lock();
        // Nothing to align against.
        if (!p) return;
        origin = {marginLeft, marginTop};
        area = p->getInnerSize() - Vec2f{marginRight, marginBottom};
    } else {
        const AvailableSpace space = availableSize(false);
        origin = space.offset;
        area = space.size;
    }

    const float scale = getScale();
    Vec2f target = position;
    if (alignHoriz_ == AlignHoriz::Center)
        target.x = snapToPixels(area.x * 0.5f + origin.x - dimensions.x * 0.5f, scale);
    else if (alignHoriz_ == AlignHoriz::Right)
        target.x = snapToPixels(area.x + origin.x - dimensions.x + marginRight, scale);
    if (alignVert_ == AlignVert::Center)
        target.y = snapToPixels(area.y * 0.5f + origin.y - dimensions.y * 0.5f, scale);
    else if (alignVert_ == AlignVert::Bottom)
        target.y = snapToPixels(area.y + origin.y - dimensions.y + marginBottom, scale);
    setPosition(target);
}

// ---- drawing ----

void Flow::draw(Painter& painter) {
    Widget::draw(painter);
    if (!reorderable_) return;

    Root* r = root.get();
    DrawBackend* backend = r ? r->drawBackend() : nullptr;
    if (const Shared<Widget> candidate = candidate_.lock(); candidate && backend) {
        backend->outlineRect({1.0f, 1.0f, 1.0f, 1.0f}, painter.currentTransform() + candidate->position,
                             candidate->dimensions, 1.0f, false);
    }
    // The dragged child once more, above its siblings.
    if (const Shared<Widget> dragged = dragged_.lock(); dragged && dragged->visible) {
        painter.pushTransform(*dragged);
        struct Pop {
            Painter& painter;
            ~Pop() { painter.popTransform(); }
        } pop{painter};
        dragged->draw(painter);
    }
}

}  // namespace gui
