#pragma once
// Cancellation scopes. An object that starts asynchronous work owns a WatcherMaster; everything
// started under it receives a Watcher, a shared token that is asked with isValid() before it
// touches its owner. Cancelling or destroying the master invalidates every token at once.

#include <atomic>
#include <map>
#include <mutex>

#include "util/thread_info.h"
#include "util/types.h"

class WatcherMaster;

class Watcher {
public:
    struct State;

    explicit Watcher(Weak<State> link) : link_(std::move(link)) {}
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    ~Watcher();

    // True while the scope lives and has not cancelled this watcher. Takes no lock.
    bool isValid() const;
    // The owning scope under the same condition, otherwise null.
    WatcherMaster* master() const;

private:
    friend class WatcherMaster;
    Weak<State> link_;
    // Set by cancelAll. The weak link itself is never written after construction, so readers on
    // other threads need no lock.
    std::atomic<bool> cut_{false};
};

class WatcherMaster {
public:
    WatcherMaster();
    WatcherMaster(const WatcherMaster&) = delete;
    WatcherMaster& operator=(const WatcherMaster&) = delete;
    // Cancels everything started under the scope.
    ~WatcherMaster();

    // A new token linked to this scope.
    Shared<Watcher> makeWatcher();
    // Invalidates every token made so far; the scope stays usable for new work.
    void cancelAll();

    ThreadId creatingThread() const { return creatingThread_; }

private:
    Shared<Watcher::State> state_;
    ThreadId creatingThread_;
};

struct Watcher::State {
    WatcherMaster* master;
    std::mutex mutex;
    // Live watchers by address.
    std::map<const Watcher*, Weak<Watcher>> watchers;
};
