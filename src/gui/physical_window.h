#pragma once
// gui::PhysicalWindow: the widget that stands for one operating-system window in the program's
// single widget tree, a child of the root. It is the per-window service point of the toolkit:
// - the entry of a secondary OS window's events (handleEvent);
// - the window's event queue, through which widgets and other threads defer calls to the GUI
//   thread;
// - the timers of every animated widget: they advance once per GUI tick (60 per second) and are
//   interpolated with the painter's tick progress when the tree is drawn;
// - the removal queue behind Widget::scheduleRemoval;
// - the redraw request and the window's render.
// The main window's content widgets are children of the root; a secondary window's content
// widgets are children of its physical window.

#include <deque>
#include <string_view>

#include "gui/timer_pool.h"
#include "gui/widget.h"
#include "util/math/generic_vec.h"

template <class Fn>
class EventQueueImpl;

namespace gui {

class NativeWindow;
class DragLabel;
struct LayoutStats;

class PhysicalWindow final : public Widget {
public:
    // Keys that nextTimerKey hands out start here; lower keys are for callers that pick fixed
    // keys themselves.
    static constexpr u32 FirstFreeTimerKey = 2137;

    // Registers with the root. The native window is not owned (may be null in headless runs).
    PhysicalWindow(const Shared<Root>& root, NativeWindow* window);
    ~PhysicalWindow() override;

    WidgetType getType() const override { return WidgetType::PhysicalWindow; }
    // Events of the main window reach the root's children, this window among them: a physical
    // window does not pass them into its own subtree (handleEvent does that for its own window).
    // A button release while a drag runs calls the drag's release callback once and is handled.
    bool onEvent(Event& event) override;
    // Only the interpolated calls of the running timers; the subtree is drawn by render.
    void draw(Painter& painter) override;
    // The window's rectangle is set by onResized.
    void updateLayout() override {}
    PhysicalWindow* getPhysicalWindow() override { return this; }
    // Records that the window must be redrawn.
    void invalidate() override;
    void init() override;

    // The entry for each event of this window's OS window: a redraw on resize and expose, the
    // mouse position, the dispatch into the subtree, then the queued calls and removals.
    bool handleEvent(Event& event);
    NativeWindow* nativeWindow() const { return window_; }
    bool isMainWindow();

    // The column that holds this window's notifications; empty until the first one.
    Weak<Widget> notificationList;

    // ---- timers ----

    // Starts the timer (owner, key) for `frames` ticks, replacing a running one (which gets no
    // final call). With animations disabled and force false, calls the callable with 1 at once
    // and starts nothing.
    void addTimer(Widget* owner, Easing easing, u32 frames, Func<void(float)> callable, u32 key, bool force);
    // The smallest key from 2137 upward that no timer of the owner uses here.
    u32 nextTimerKey(const Widget* owner);
    void removeTimer(const Widget* owner, u32 key);
    // Erases every timer of the widget without calling it.
    void dropTimersOf(const Widget* owner);
    bool hasTimer(const Widget* owner, u32 key);
    bool hasTimers() const { return !timers_.empty(); }
    // For tests that count the pool's work.
    const TimerPool& timerPool() const { return timers_; }
    // One tick of every timer: eased progress for t = 0, 1/n ... (n-1)/n, then the call with 1.
    void updateTimers();

    // ---- redraw and render ----

    // True when a redraw was requested or while a timer runs.
    bool needsRedraw();
    // New timers get their call with 0, the frame is counted, the request cleared, and the tree
    // is drawn through the root (the root's whole tree for the main window, else this subtree).
    void render(Painter& painter, LayoutStats* stats);
    u64 drawCount() const { return frameCount_; }
    // The drawable size in layout units; (0, 0) without a native window.
    Vec2f logicalSize();
    // The main window lets the root lay out again; another takes the size of its OS window.
    // Then the queued calls and removals run.
    void onResized();

    // ---- drag label ----

    // Keeps a drag alive: releasing the last reference ends the drag it was made for, if the
    // window still exists and no later drag replaced it.
    struct DragHandle {
        Weak<Widget> window;
        u64 drag = 0;
        ~DragHandle();
    };
    // Shows a dark label with the text under the mouse and holds the move cursor; a mouse button
    // release calls onRelease once. A drag still running is ended first.
    Shared<DragHandle> startDrag(std::string_view text, Func<void()> onRelease);
    // Removes the label, the cursor request and the release callback.
    void endDrag();
    // The label of the running drag; null when none runs.
    Widget* dragLabel() const;

    // ---- deferred work ----

    const Shared<EventQueueImpl<Func<void()>>>& eventQueue() const { return eventQueue_; }
    // Raises std::bad_weak_ptr when the widget is not owned by a shared pointer.
    void scheduleRemovalOf(Widget& widget);
    bool isQueuedForRemoval(const Widget* widget) const;
    // The event queue (what is queued now), then every queued widget leaves its parent, widgets
    // queued meanwhile included.
    void processRemovals();

private:
    NativeWindow* window_;
    Shared<EventQueueImpl<Func<void()>>> eventQueue_;
    u64 frameCount_ = 0;
    bool redraw_ = true;
    TimerPool timers_;
    std::deque<Shared<Widget>> removalQueue_;
    uniqptr<DragLabel> drag_;
};

}  // namespace gui
