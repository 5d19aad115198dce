// Drag to reorder the children of a flow: idle, candidate (the pointer is over a child), dragging
// (after a press on the candidate), back to idle at the release. Each pointer move during a drag
// swaps the dragged child with its neighbours while its centre has passed theirs, at most ten
// swaps per move.

#include <algorithm>
#include <optional>

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"

namespace gui {

namespace {

constexpr int MaxSwapRoundsPerMove = 10;
// In a wrapping flow, how far a centre must pass a neighbour's within one row.
constexpr float RowSwapDistance = 5.0f;

Vec2f centreOf(const Widget& widget) { return widget.position + widget.dimensions * 0.5f; }

std::optional<std::size_t> indexOf(const std::vector<Shared<Widget>>& list, const Widget* child) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == child) return i;
    }
    return std::nullopt;
}

Vec2f mousePosition(const Widget& widget) {
    const Root* r = widget.root.get();
    return r ? r->getMousePos() : Vec2f{};
}

}  // namespace

bool Flow::onEvent(Event& event) {
    const bool handled = Widget::onEvent(event);
    if (!reorderable_) return handled;

    const bool dragging = !dragged_.expired();
    switch (event.kind) {
        case EventKind::MouseMove:
            if (dragging) return continueDrag();
            return onDragMove() || handled;
        case EventKind::MouseDown:
            if (const Shared<Widget> candidate = candidate_.lock()) startDrag(candidate);
            return handled;
        case EventKind::MouseUp:
            if (dragging) return onDragRelease();
            return handled;
        default: return handled;
    }
}

bool Flow::onDragMove() {
    const Vec2f mouse = mousePosition(*this);
    Shared<Widget> found;
    for (const Shared<Widget>& child : children) {
        const Vec2f topLeft = cachedPosition + child->position;
        const Vec2f bottomRight = topLeft + child->dimensions;
        const bool inside =
            mouse.x >= topLeft.x && mouse.y >= topLeft.y && mouse.x <= bottomRight.x && mouse.y <= bottomRight.y;
        if (inside && child->hitTest(mouse - child->cachedPosition)) {
            found = child;
            break;
        }
    }

    if (found) {
        if (candidate_.lock() == found) return false;
        candidate_ = found;
        invalidate();
        return true;
    }
    if (!candidate_.expired()) {
        candidate_.reset();
        invalidate();
    }
    return false;
}

void Flow::startDrag(const Shared<Widget>& child) {
    const std::optional<std::size_t> index = indexOf(children, child.get());
    candidate_.reset();
    if (!index) return;
    dragged_ = child;
    child->setVisible(true);
    dragStartPosition_ = child->position;
    dragStartMouse_ = mousePosition(*this);
    fromIndex_ = toIndex_ = static_cast<u32>(*index);
    moved_ = false;
}

bool Flow::continueDrag() {
    invalidate();
    const Shared<Widget> child = dragged_.lock();
    // A child that left the flow ends the drag: nothing moves and the release reports nothing.
    if (!child || !indexOf(children, child.get())) {
        dragged_.reset();
        return true;
    }
    for (int round = 0; round < MaxSwapRoundsPerMove; ++round) {
        if (!swapRound(child)) break;
    }
    if (moved_) cancelInteractionRecursive();
    return true;
}

bool Flow::swapRound(const Shared<Widget>& child) {
    Vec2f target = dragStartPosition_ + (mousePosition(*this) - dragStartMouse_);
    if (direction_ == FlowDirection::Down) target.x = child->position.x;
    if (direction_ == FlowDirection::Right) target.y = child->position.y;
    child->setPosition(target);

    const std::optional<std::size_t> found = indexOf(children, child.get());
    if (!found) return false;
    const std::size_t i = *found;
    const Vec2f centre = centreOf(*child);

    // Whether the dragged child belongs before (-1) or after (+1) the sibling.
    auto wantsSwap = [&](const Widget& sibling, int side) {
        const Vec2f other = centreOf(sibling);
        switch (direction_) {
            case FlowDirection::Down: return side < 0 ? centre.y < other.y : centre.y > other.y;
            case FlowDirection::Right: return side < 0 ? centre.x < other.x : centre.x > other.x;
            case FlowDirection::BoxRight: {
                const std::size_t row = rowOf(centre.y);
                const std::size_t otherRow = rowOf(other.y);
                const float dx = centre.x - other.x;
                if (side < 0) return row < otherRow || (row == otherRow && dx < -RowSwapDistance);
                return row > otherRow || (row == otherRow && dx > RowSwapDistance);
            }
        }
        return false;
    };

    std::size_t swapWith = i;
    if (i > 0 && wantsSwap(*children[i - 1], -1))
        swapWith = i - 1;
    else if (i + 1 < children.size() && wantsSwap(*children[i + 1], +1))
        swapWith = i + 1;
    if (swapWith == i) return false;

    std::swap(children[i], children[swapWith]);
    moved_ = true;
    toIndex_ = static_cast<u32>(swapWith);
    markDirty();
    return true;
}

std::size_t Flow::rowOf(float y) const {
    // A flow that has not wrapped yet has no rows recorded: everything is in the first row.
    if (y < 0.0f || rows_.empty()) return 0;
    for (std::size_t i = 0; i + 1 < rows_.size(); ++i) {
        if (rows_[i] <= y && y < rows_[i + 1]) return i;
    }
    return rows_.size() - 1;
}

bool Flow::onDragRelease() {
    const Shared<Widget> child = dragged_.lock();
    dragged_.reset();
    if (child && indexOf(children, child.get())) {
        child->setVisible(true);
        if (fromIndex_ != toIndex_) onReorder_.post(*this, fromIndex_, toIndex_);
    }
    markDirty();
    return true;
}

}  // namespace gui
