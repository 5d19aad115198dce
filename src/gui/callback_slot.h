#pragma once
// A widget's stored callback: the callable together with a Watcher made from the registering
// caller's WatcherMaster. When the caller (a card, a popup) dies or cancels, every callable it
// registered on any widget stops running without the widget being told.
//
// Notifications are deferred by default: the widget posts a call to its window's event queue,
// which runs it after the current event (or at the next tick), and only if the watcher is still
// valid then. A posted call holds the callable itself, so replacing or destroying the slot does
// not cancel a call already posted; the watcher does.

#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {

class Widget;

// Posts the call to the event queue of the widget's physical window; false (the call is dropped)
// when the widget is under no window, where no queue would ever run it.
bool postToWindow(Widget& widget, Func<void()> call);

template <class Sig>
class CallbackSlot;

template <class R, class... Args>
class CallbackSlot<R(Args...)> {
public:
    using Callable = Func<R(Args...)>;

    // Replaces the callable and its watcher. The previous callable is destroyed now, or after a
    // posted call that still holds it has run.
    void set(WatcherMaster& owner, Callable fn) {
        auto stored = std::make_shared<Callable>(std::move(fn));
        watcher = owner.makeWatcher();
        callable = std::move(stored);
    }

    void reset() {
        watcher.reset();
        callable.reset();
    }

    // A callable is stored, not empty, and its owner is alive.
    bool isLive() const { return callable && *callable && watcher && watcher->isValid(); }

    // A call that runs the callable with these arguments if the slot's pair is still live when it
    // runs.
    Func<void()> makeCall(Args... args) const {
        return [w = watcher, c = callable, stored = std::make_tuple(std::move(args)...)]() mutable {
            if (!w || !w->isValid() || !c || !*c) return;
            std::apply([&c](auto&... a) { (*c)(a...); }, stored);
        };
    }

    // The deferred invocation: posts the call when the slot is live now. True when posted.
    bool post(Widget& widget, Args... args) const {
        if (!isLive()) return false;
        return postToWindow(widget, makeCall(std::move(args)...));
    }

    // The immediate invocation, for callables whose result is used: none when not live.
    auto callNow(Args... args) const {
        if constexpr (std::is_void_v<R>) {
            if (!isLive()) return false;
            (*callable)(std::move(args)...);
            return true;
        } else {
            if (!isLive()) return std::optional<R>{};
            return std::optional<R>((*callable)(std::move(args)...));
        }
    }

    Shared<Watcher> watcher;
    Shared<Callable> callable;
};

// A list of slots (a button's click listeners): entries are appended and never removed; dead
// entries are skipped.
template <class Sig>
class CallbackList;

template <class R, class... Args>
class CallbackList<R(Args...)> {
public:
    using Slot = CallbackSlot<R(Args...)>;

    void add(WatcherMaster& owner, typename Slot::Callable fn) {
        slots.emplace_back();
        slots.back().set(owner, std::move(fn));
    }

    bool anyLive() const {
        for (const Slot& slot : slots) {
            if (slot.isLive()) return true;
        }
        return false;
    }

    // One call over a copy of the list taken now; it runs every entry still live then, in order.
    Func<void()> makeCall(Args... args) const {
        return [copy = slots, stored = std::make_tuple(std::move(args)...)]() mutable {
            for (const Slot& slot : copy) {
                if (!slot.isLive()) continue;
                std::apply([&slot](auto&... a) { (*slot.callable)(a...); }, stored);
            }
        };
    }

    bool post(Widget& widget, Args... args) const {
        if (!anyLive()) return false;
        return postToWindow(widget, makeCall(std::move(args)...));
    }

    std::vector<Slot> slots;
};

}  // namespace gui
