// Construction, destruction and the operations on the widget tree.

#include "gui/widget.h"

#include <algorithm>
#include <limits>

#include "gui/event.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "util/signal.h"

namespace gui {

Widget::Widget(const Shared<Widget>& parentWidget) {
    if (!parentWidget) return;
    parent = parentWidget;
    root = parentWidget->root;
    const u16 parentDepth = parentWidget->depth;
    depth = parentDepth == std::numeric_limits<u16>::max() ? parentDepth : static_cast<u16>(parentDepth + 1);
}

Widget::~Widget() {
    if (Root* r = root.get()) {
        if (Shared<Widget> p = parent.lock(); p && p->isSizeComputed()) p->markDirty();
        r->notifyWidgetDestroyed(this);
        if (r->getFocused() == this) r->setFocused(nullptr);
        // The active window is a raw pointer too; a dying window must not stay active.
        if (r->getActiveWindow() == this) r->setActiveWindow(nullptr);
        r->forgetDirty(this);
    }
    parent.reset();
    // Signals detach their connections, so a connection destroyed later touches nothing.
    events.reset();
    preEvents.reset();
    onLayout = nullptr;
    invalidateTarget.reset();
    scaleSource.reset();
    for (Shared<Widget>& child : children) child.reset();
    children.clear();
}

// ---- virtual defaults ----

std::optional<std::string> Widget::debugText() const { return std::nullopt; }

void Widget::focus() {
    Root* r = root.get();
    if (r && r->getFocused() != this) r->setFocused(this);
}

void Widget::onHidden() {
    for (std::size_t i = 0; i < children.size(); ++i) {
        Shared<Widget> child = children[i];
        child->onHidden();
    }
}

bool Widget::hitTest(Vec2f) { return true; }

PhysicalWindow* Widget::getPhysicalWindow() {
    Shared<Widget> p = parent.lock();
    return p ? p->getPhysicalWindow() : nullptr;
}

void Widget::onLanguageChanged() {
    for (std::size_t i = 0; i < children.size(); ++i) {
        Shared<Widget> child = children[i];
        child->onLanguageChanged();
    }
}

void Widget::cancelInteraction() {}

bool Widget::autoWidth() const { return false; }

bool Widget::autoHeight() const { return false; }

void Widget::init() {}

Widget* Widget::getContent() { return this; }

// ---- tree ----

void Widget::addChild(Shared<Widget> child) { attach(*getContent(), std::move(child)); }

void Widget::addChildDirect(Shared<Widget> child) { attach(*this, std::move(child)); }

void Widget::attach(Widget& target, Shared<Widget> child) {
    if (!child) return;
    // Raises std::bad_weak_ptr before anything changed.
    Shared<Widget> targetRef = target.shared_from_this();
    child->parent = targetRef;
    Widget* added = child.get();
    const Weak<Widget> addedWeak = added->weak_from_this();
    target.children.push_back(std::move(child));
    added->invalidate();
    if (isSizeComputed()) markDirty();
    markDirtyWeak(addedWeak);
}

void Widget::removeFromParent() {
    Shared<Widget> p = parent.lock();
    if (!p) return;
    if (p->isSizeComputed()) p->markDirty();
    invalidate();
    // Keeps this widget alive until the entries are gone.
    Shared<Widget> self = shared_from_this();
    std::erase_if(p->children, [this](const Shared<Widget>& c) { return c.get() == this; });
}

void Widget::clearChildren() {
    std::vector<Shared<Widget>> old;
    old.swap(children);
    for (Shared<Widget>& child : old) child.reset();
    old.clear();
    invalidate();
}

void Widget::clearChildrenDeferred() {
    std::vector<Shared<Widget>> old;
    old.swap(children);
    children.reserve(old.capacity());
    for (const Shared<Widget>& child : old) child->scheduleRemoval();
}

namespace {

std::vector<Shared<Widget>>::iterator findChild(std::vector<Shared<Widget>>& list, const Widget* child) {
    return std::find_if(list.begin(), list.end(), [child](const Shared<Widget>& c) { return c.get() == child; });
}

}  // namespace

void Widget::moveChildToIndex(Widget* child, u32 index) {
    auto it = findChild(children, child);
    if (it == children.end()) return;
    Shared<Widget> held = std::move(*it);
    children.erase(it);
    const std::size_t place = std::min<std::size_t>(index, children.size());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(place), std::move(held));
}

void Widget::sendChildToBack(Widget* child) {
    auto it = findChild(children, child);
    if (it == children.end()) return;
    std::rotate(children.begin(), it, it + 1);
}

void Widget::moveChildAfter(Widget* child, Widget* sibling) {
    if (child == sibling) return;
    auto it = findChild(children, child);
    if (it == children.end()) return;
    // A sibling from another list would leave the child out of every list (and destroy it when
    // nobody else holds it): nothing moves then.
    if (findChild(children, sibling) == children.end()) return;
    Shared<Widget> held = std::move(*it);
    children.erase(it);
    auto after = findChild(children, sibling);
    children.insert(after + 1, std::move(held));
}

void Widget::bringChildToFront(Widget* child) {
    if (children.empty() || children.back().get() == child) return;
    moveChildAfter(child, children.back().get());
}

void Widget::moveChildrenTo(Widget& target) {
    if (&target == this) return;
    // Raises std::bad_weak_ptr before anything moved.
    Shared<Widget> targetRef = target.shared_from_this();
    target.clearChildren();
    target.children = std::move(children);
    children.clear();
    for (std::size_t i = 0; i < target.children.size(); ++i) {
        Shared<Widget> child = target.children[i];
        child->parent = targetRef;
        child->markDirty();
    }
    clearChildren();
    resetCaches();
    target.resetCaches();
    for (std::size_t i = 0; i < target.children.size(); ++i) target.children[i]->resetCachesRecursive();
    invalidate();
    target.invalidate();
}

Widget* Widget::findAncestorOfType(WidgetType type) {
    if (getType() == type) return this;
    for (Shared<Widget> a = parent.lock(); a; a = a->parent.lock()) {
        if (a->getType() == type) return a.get();
    }
    return nullptr;
}

Widget* Widget::getTopWidget() {
    PhysicalWindow* window = getPhysicalWindow();
    if (!window) return nullptr;
    Root* r = root.get();
    if (r && window == r->getPhysicalWindow()) return r;
    return window;
}

bool Widget::isScheduledForRemoval() {
    PhysicalWindow* window = getPhysicalWindow();
    return window && window->isQueuedForRemoval(this);
}

bool Widget::hasFocus() const {
    const Root* r = root.get();
    return r && r->getFocused() == this;
}

void Widget::cancelInteractionRecursive() {
    cancelInteraction();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Shared<Widget> child = children[i];
        child->cancelInteractionRecursive();
    }
}

void Widget::resetCaches() {
    scaleSource.reset();
    invalidateTarget.reset();
}

void Widget::resetCachesRecursive() {
    resetCaches();
    for (const Shared<Widget>& child : children) child->resetCachesRecursive();
}

void Widget::scheduleRemoval() {
    PhysicalWindow* window = getPhysicalWindow();
    if (!window) {
        // No window, no tick to wait for: a detached subtree is not inside any event handler.
        removeFromParent();
        return;
    }
    window->scheduleRemovalOf(*this);
}

// ---- free helpers ----

bool markDirtyWeak(const Weak<Widget>& widget) {
    Shared<Widget> w = widget.lock();
    return w && w->markDirty();
}

void updateLayoutRecursive(Widget& widget) {
    widget.updateLayout();
    for (std::size_t i = 0; i < widget.children.size(); ++i) {
        Shared<Widget> child = widget.children[i];
        updateLayoutRecursive(*child);
    }
}

void invalidateDescendants(Widget& widget) {
    for (std::size_t i = 0; i < widget.children.size(); ++i) {
        Shared<Widget> child = widget.children[i];
        invalidateDescendants(*child);
        child->invalidate();
    }
}

}  // namespace gui
