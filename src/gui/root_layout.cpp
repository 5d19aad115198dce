// The dirty set, the layout pass, the per-tick step, the callback queues and the window draw.

#include <algorithm>
#include <limits>

#include "gui/event.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/root_state.h"

namespace gui {

u32 runQueue(CallbackQueue& queue, u32 limit) {
    // The queue's own run takes one job beyond the count it is given, so it is given one less:
    // what is queued at the start runs now, what those calls post waits for the next run.
    const std::size_t wanted = std::min<std::size_t>(limit, queue.size());
    if (wanted == 0) return 0;
    return queue.process(static_cast<u32>(wanted - 1));
}

bool Root::insertDirty(Widget* widget) {
    if (widget->dirty) return false;
    State& s = *state;
    widget->dirtySlot_ = static_cast<u32>(s.dirty.size());
    s.dirty.push_back(widget);
    ++s.dirtyLive;
    widget->dirty = true;
    return true;
}

void Root::forgetDirty(Widget* widget) {
    State& s = *state;
    if (widget->dirty) {
        const u32 slot = widget->dirtySlot_;
        if (slot < s.dirty.size() && s.dirty[slot] == widget) {
            s.dirty[slot] = nullptr;
            --s.dirtyLive;
        }
        widget->dirty = false;
    }
    if (s.passList) std::replace(s.passList->begin(), s.passList->end(), widget, static_cast<Widget*>(nullptr));
}

bool Root::isLayoutInProgress() const { return state->layoutInProgress; }

std::size_t Root::dirtyCount() const { return state->dirtyLive; }

namespace {

// Deepest first; equal depths in no fixed order.
void sortDirtyByDepth(std::vector<Widget*>& list) {
    std::sort(list.begin(), list.end(), [](const Widget* a, const Widget* b) { return a->depth > b->depth; });
}

}  // namespace

LayoutResult Root::processLayout(LayoutRequest request) {
    State& s = *state;
    runQueue(*s.preLayoutQueue);
    if (s.dirtyLive == 0) {
        s.dirty.clear();
        return LayoutResult::NothingDirty;
    }

    const u64 startUs = request.stats ? nowUs() : 0;
    std::vector<Widget*> list;
    struct PassScope {
        State& s;
        explicit PassScope(State& state, std::vector<Widget*>& list) : s(state) {
            s.layoutInProgress = true;
            s.passList = &list;
        }
        ~PassScope() {
            s.layoutInProgress = false;
            s.passList = nullptr;
        }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;
    } scope(s, list);

    u32 passes = 0;
    LayoutResult result = LayoutResult::PassLimitReached;
    while (passes < request.maxPasses) {
        if (request.stats) request.stats->widgets += static_cast<u32>(s.dirtyLive);
        list.clear();
        for (Widget* widget : s.dirty) {
            if (widget) list.push_back(widget);
        }
        s.dirty.clear();
        s.dirtyLive = 0;
        sortDirtyByDepth(list);
        for (Widget* widget : list) widget->dirty = false;

        std::size_t next = 0;
        try {
            for (; next < list.size(); ++next) {
                if (Widget* widget = list[next]) widget->updateLayout();
            }
        } catch (...) {
            // The throwing widget and the ones after it were not laid out: they stay dirty, so
            // the next run lays them out instead of forgetting them.
            for (std::size_t i = next; i < list.size(); ++i) {
                if (list[i]) list[i]->markDirty();
            }
            throw;
        }
        ++passes;
        if (s.dirtyLive == 0) {
            result = LayoutResult::Finished;
            break;
        }
    }

    if (request.stats) {
        request.stats->microseconds += static_cast<u32>(nowUs() - startUs);
        request.stats->passes = passes;
    }
    runQueue(*s.postLayoutQueue);
    return result;
}

void Root::tick() {
    State& s = *state;
    ++s.frameCounter;
    runQueue(*s.frameQueue);

    s.motionCount = 0;
    if (s.hasDeferredMotion) {
        s.hasDeferredMotion = false;
        Event motion = Event::pointer(EventKind::MouseMove, s.deferredMotion.x, s.deferredMotion.y);
        onEvent(motion);
    }

    if (s.frameCounter % CachePurgeInterval == 0) {
        if (s.textures) s.textures->purgeUnused();
        for (std::size_t i = 0; i < s.cachePurgers.size(); ++i) s.cachePurgers[i]();
    }

    // Indexed afresh at every step and each window held while it runs: a callback may open or
    // close windows.
    for (std::size_t i = 0; i < s.physicalWindows.size(); ++i) {
        Shared<Widget> held = s.physicalWindows[i]->weak_from_this().lock();
        s.physicalWindows[i]->updateTimers();
    }
    for (std::size_t i = 0; i < s.physicalWindows.size(); ++i) {
        Shared<Widget> held = s.physicalWindows[i]->weak_from_this().lock();
        s.physicalWindows[i]->processRemovals();
    }

    s.frameSignal.emit();
}

u32 Root::frameCounter() const { return state->frameCounter; }
const Shared<CallbackQueue>& Root::frameQueue() const { return state->frameQueue; }
const Shared<CallbackQueue>& Root::preLayoutQueue() const { return state->preLayoutQueue; }
const Shared<CallbackQueue>& Root::postLayoutQueue() const { return state->postLayoutQueue; }
const Shared<Waiter>& Root::wakeWaiter() const { return state->waiter; }

void Root::addCachePurger(Func<void()> purge) {
    if (purge) state->cachePurgers.push_back(std::move(purge));
}

void Root::drawWindow(Widget& top, Painter& painter, LayoutStats* stats) {
    State& s = *state;
    s.beforeDrawSignal.emit(painter.tickProgress);
    processLayout({50, stats});
    // The top widget is drawn at the painter's base: its children's debug views and hit tests
    // measure from there.
    top.cachedPosition = painter.currentTransform();
    top.drawBackground(painter);
    top.drawChildren(painter);
    s.afterDrawSignal.emit(painter.tickProgress);
}

}  // namespace gui
