#include "util/co/watcher.h"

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
    cancelAll();
    state_.reset();
}

Shared<Watcher> WatcherMaster::makeWatcher() {
    if (!state_) {
        state_ = std::make_shared<Watcher::State>();
        state_->master = this;
    }
    std::lock_guard lock(state_->mutex);
    auto watcher = std::make_shared<Watcher>(Weak<Watcher::State>(state_));
    state_->watchers.emplace(watcher.get(), watcher);
    return watcher;
}

void WatcherMaster::cancelAll() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    for (auto& [address, weak] : state_->watchers) {
        if (Shared<Watcher> watcher = weak.lock()) watcher->cut_.store(true, std::memory_order_release);
    }
    state_->watchers.clear();
}
