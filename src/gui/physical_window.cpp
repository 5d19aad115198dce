#include "gui/physical_window.h"

#include <algorithm>

#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/painter.h"
#include "gui/root.h"
#include "gui/widgets/drag_label.h"
#include "util/co/event_queue.h"

namespace gui {

PhysicalWindow::PhysicalWindow(const Shared<Root>& rootWidget, NativeWindow* window)
    : Widget(rootWidget), window_(window), eventQueue_(std::make_shared<CallbackQueue>(rootWidget->wakeWaiter())) {
    rootWidget->registerPhysicalWindow(this);
}

PhysicalWindow::~PhysicalWindow() {
    if (Root* r = root.get()) r->unregisterPhysicalWindow(this);
    // The queued removals are dropped without detaching; the timers' callables are destroyed
    // without a call (members, in this order).
}

void PhysicalWindow::init() { invalidateTarget = weak_from_this(); }

bool PhysicalWindow::onEvent(Event& event) {
    return event.kind == EventKind::MouseUp && drag_ && drag_->release();
}

void PhysicalWindow::invalidate() {
    if (invalidateTarget.expired()) invalidateTarget = weak_from_this();
    redraw_ = true;
}

bool PhysicalWindow::isMainWindow() {
    Root* r = root.get();
    return r && r->getPhysicalWindow() == this;
}

bool PhysicalWindow::handleEvent(Event& event) {
    // A handler may close this very window; it lives until the event is done.
    Shared<Widget> self = weak_from_this().lock();
    if (event.kind == EventKind::Resized || event.kind == EventKind::Exposed ||
        event.kind == EventKind::DisplayChanged)
        invalidate();
    if (Root* r = root.get()) r->updateMousePosition(event, getScale(), window_ ? window_->pixelDensity() : 1.0f);
    const bool handled = Widget::onEvent(event);
    processRemovals();
    return handled;
}

// ---- timers ----

void PhysicalWindow::addTimer(Widget* owner, Easing easing, u32 frames, Func<void(float)> callable, u32 key,
                              bool force) {
    if (!callable) return;
    Root* r = root.get();
    if (r && r->animationsDisabled() && !force) {
        callable(1.0f);
        return;
    }
    timers_.eraseOf(owner, key);
    timers_.add(owner, key, frames, easing, std::move(callable));
}

u32 PhysicalWindow::nextTimerKey(const Widget* owner) {
    u32 key = FirstFreeTimerKey;
    while (timers_.find(owner, key)) ++key;
    return key;
}

void PhysicalWindow::removeTimer(const Widget* owner, u32 key) { timers_.eraseOf(owner, key); }

void PhysicalWindow::dropTimersOf(const Widget* owner) { timers_.eraseOf(owner); }

bool PhysicalWindow::hasTimer(const Widget* owner, u32 key) { return timers_.find(owner, key) != nullptr; }

void PhysicalWindow::updateTimers() {
    timers_.forEach([this](TimerRecord& timer) {
        if (timer.remaining <= 0) {
            timer.finished = true;
            timer.previous = timer.current;
            timer.current = 1.0f;
            timer.callback(1.0f);
        } else {
            const float t = 1.0f - static_cast<float>(timer.remaining) / static_cast<float>(timer.total);
            timer.previous = timer.current;
            timer.current = ease(timer.easing, t);
        }
        // The callback may have stopped or restarted its own timer.
        if (timer.erased) return;
        if (--timer.remaining < 0) timers_.erase(timer);
    });
}

void PhysicalWindow::draw(Painter& painter) {
    const float f = painter.tickProgress;
    timers_.forEach([f](TimerRecord& timer) {
        if (!timer.finished) timer.callback(timer.previous + (timer.current - timer.previous) * f);
    });
}

// ---- redraw and render ----

bool PhysicalWindow::needsRedraw() {
    if (hasTimers()) {
        redraw_ = true;
        return true;
    }
    return redraw_;
}

void PhysicalWindow::render(Painter& painter, LayoutStats* stats) {
    Shared<Widget> self = weak_from_this().lock();
    {
        // A widget shows the start state of an animation in the first frame after it started.
        TimerPool::NewTimers fresh = timers_.takeNew();
        for (TimerRecord* timer : fresh.records()) {
            if (!timer->erased) timer->callback(0.0f);
        }
    }
    ++frameCount_;
    redraw_ = false;
    Root* r = root.get();
    if (!r) return;
    Widget& top = isMainWindow() ? static_cast<Widget&>(*r) : static_cast<Widget&>(*this);
    r->drawWindow(top, painter, stats);
}

Vec2f PhysicalWindow::logicalSize() {
    if (!window_) return {};
    const GenericVec::Vec2<i32> pixels = window_->pixelSize();
    const float scale = getScale();
    return {static_cast<float>(pixels.x) / scale, static_cast<float>(pixels.y) / scale};
}

void PhysicalWindow::onResized() {
    if (isMainWindow()) {
        if (Root* r = root.get()) r->updateLayout();
    } else {
        setRect({0.0f, 0.0f}, logicalSize());
        markChildrenDirty();
    }
    processRemovals();
}

// ---- drag label ----

PhysicalWindow::DragHandle::~DragHandle() {
    Shared<Widget> owner = window.lock();
    if (!owner) return;
    auto& self = static_cast<PhysicalWindow&>(*owner);
    if (self.drag_ && self.drag_->current() == drag) self.endDrag();
}

Shared<PhysicalWindow::DragHandle> PhysicalWindow::startDrag(std::string_view text, Func<void()> onRelease) {
    if (!drag_) drag_ = std::make_unique<DragLabel>(*this);
    const u64 id = drag_->start(text, std::move(onRelease));
    auto handle = std::make_shared<DragHandle>();
    handle->window = weak_from_this();
    handle->drag = id;
    return handle;
}

void PhysicalWindow::endDrag() {
    if (drag_) drag_->end();
}

Widget* PhysicalWindow::dragLabel() const { return drag_ ? drag_->label() : nullptr; }

// ---- deferred work ----

void PhysicalWindow::scheduleRemovalOf(Widget& widget) { removalQueue_.push_back(widget.shared_from_this()); }

bool PhysicalWindow::isQueuedForRemoval(const Widget* widget) const {
    return std::any_of(removalQueue_.begin(), removalQueue_.end(),
                       [widget](const Shared<Widget>& queued) { return queued.get() == widget; });
}

void PhysicalWindow::processRemovals() {
    runQueue(*eventQueue_);
    while (!removalQueue_.empty()) {
        Shared<Widget> widget = std::move(removalQueue_.front());
        removalQueue_.pop_front();
        widget->removeFromParent();
    }
}

}  // namespace gui
