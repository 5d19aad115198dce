#pragma once
// TaskCancelSignal: the cancellation record of one task spawned under a scope, shared by the
// scope's signal list and, once cancelled, by the runner that keeps it until the task has ended.

#include <atomic>

#include <boost/asio/cancellation_signal.hpp>

#include "util/types.h"

namespace co {
class TaskRunner;
}

struct TaskCancelSignal {
    // The runner the task was started on.
    Weak<co::TaskRunner> runner;
    // The spawn attaches the handler that forwards a cancellation into the task.
    boost::asio::cancellation_signal signal;
    bool emitted = false;
    // Set while an emission made outside the loop is on its way to the task: the spawn passes it
    // on through a handler posted to the loop that points into the handler held by this slot, so
    // the slot must keep that handler until the posted one has run (see
    // WatcherMaster::cancelSignal, which posts the marker that clears this).
    Shared<std::atomic<bool>> deliveryPending;

    explicit TaskCancelSignal(Weak<co::TaskRunner> owner) : runner(std::move(owner)) {}
    TaskCancelSignal(const TaskCancelSignal&) = delete;
    TaskCancelSignal& operator=(const TaskCancelSignal&) = delete;

    // True while a task's cancellation handler is attached: from the spawn until the task has
    // ended. A record without one belongs to a finished (or never started) task. A runner that
    // has been destroyed took its tasks with it; its handler must not be called any more (it
    // would dispatch to the dead event loop).
    bool hasHandler() {
        return !finished_.load(std::memory_order_acquire) && !runner.expired() && signal.slot().has_handler();
    }

    // Called on the runner's thread when the task has ended. Asio leaves the spawn's handler in
    // the slot, so the end is recorded here; the handler is detached unless an emission is
    // running through it right now.
    void markFinished() {
        finished_.store(true, std::memory_order_release);
        if (!emitting_ && !deliveryInFlight()) signal.slot().clear();
    }

    bool deliveryInFlight() const {
        return deliveryPending && deliveryPending->load(std::memory_order_acquire) && !runner.expired();
    }
    // The record must be kept: its task runs, or a cancellation is still on its way to it.
    bool inUse() { return hasHandler() || deliveryInFlight(); }

    // Emits the cancellation type all through the attached handler, if any.
    void emitAll() {
        if (!hasHandler()) return;
        emitting_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{emitting_};
        signal.emit(boost::asio::cancellation_type::all);
    }

private:
    std::atomic<bool> finished_{false};
    bool emitting_ = false;
};
