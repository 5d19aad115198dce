#include "util/co/watcher.h"

#include <exception>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "util/co/task_cancel_signal.h"
#include "util/co/task_runner.h"
#include "util/log.h"

Watcher::~Watcher() {
    Shared<State> state = link_.lock();
    if (!state || cut_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(state->mutex);
    state->watchers.erase(this);
}

bool Watcher::isValid() const { return !cut_.load(std::memory_order_acquire) && !link_.expired(); }

WatcherMaster* Watcher::master() const {
    if (cut_.load(std::memory_order_acquire)) return nullptr;
    Shared<State> state = link_.lock();
    return state ? state->master : nullptr;
}

WatcherMaster::WatcherMaster() : creatingThread_(currentThreadId()) {}

WatcherMaster::~WatcherMaster() {
    // A destructor must not throw. The only failure is the runner refusing the hand-over off its
    // thread, which verifyFailed has already logged; the records are released regardless.
    try {
        cancelAll();
    } catch (...) {
    }
    state_.reset();
}

void WatcherMaster::ensureState() {
    if (state_) return;
    state_ = std::make_shared<Watcher::State>();
    state_->master = this;
}

Shared<Watcher> WatcherMaster::makeWatcher() {
    ensureState();
    std::lock_guard lock(state_->mutex);
    auto watcher = std::make_shared<Watcher>(Weak<Watcher::State>(state_));
    state_->watchers.emplace(watcher.get(), watcher);
    return watcher;
}

void WatcherMaster::addSignal(Shared<TaskCancelSignal> signal) {
    ensureState();
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->signals, [](const Shared<TaskCancelSignal>& s) { return !s->inUse(); });
    state_->signals.push_back(std::move(signal));
}

void WatcherMaster::cancelSignal(TaskCancelSignal& signal) {
    if (signal.emitted) return;
    signal.emitted = true;
    const bool reachesTask = signal.hasHandler();
    signal.emitAll();
    if (!reachesTask) return;
    Shared<co::TaskRunner> runner = signal.runner.lock();
    if (!runner || runner->ioContext().get_executor().running_in_this_thread()) return;
    // Outside the loop the emission was posted; a marker posted behind it runs after it.
    signal.deliveryPending = std::make_shared<std::atomic<bool>>(true);
    boost::asio::post(runner->ioContext(),
                      [pending = signal.deliveryPending] { pending->store(false, std::memory_order_release); });
}

void WatcherMaster::cancelAll() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    for (auto& [address, weak] : state_->watchers) {
        if (Shared<Watcher> watcher = weak.lock()) watcher->cut_.store(true, std::memory_order_release);
    }
    state_->watchers.clear();
    if (state_->signals.empty()) return;

    // Every record is emitted and offered to its runner even when one hand-over fails, so the
    // scope ends in the same state either way; the first failure is raised afterwards.
    std::vector<Shared<TaskCancelSignal>> signals = std::move(state_->signals);
    state_->signals.clear();
    std::exception_ptr failure;
    u32 handedOver = 0;
    for (const Shared<TaskCancelSignal>& signal : signals) {
        cancelSignal(*signal);
        Shared<co::TaskRunner> runner = signal->runner.lock();
        if (!runner) continue;
        try {
            runner->adoptCancelledSignal(signal);
            ++handedOver;
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    log::write(log::Trace, "WatcherMaster: cancelled {} out of {} signals", handedOver, static_cast<u64>(signals.size()));
    signals.clear();
    if (failure) std::rethrow_exception(failure);
}

std::size_t WatcherMaster::signalCount() const {
    if (!state_) return 0;
    std::lock_guard lock(state_->mutex);
    return state_->signals.size();
}
