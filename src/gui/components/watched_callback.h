#pragma once
// gui::WatchedCallback: a callable that runs only while the scope it was made in lives. Both parts
// are shared, so a running callable stays alive when the owner replaces it meanwhile.

#include <utility>

#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {

template <class Signature>
struct WatchedCallback {
    Shared<Watcher> watcher;
    Shared<Func<Signature>> callable;

    WatchedCallback() = default;
    WatchedCallback(WatcherMaster& owner, Func<Signature> fn)
        : watcher(owner.makeWatcher()), callable(std::make_shared<Func<Signature>>(std::move(fn))) {}

    // Set, non-empty and its scope alive.
    bool isLive() const { return watcher && callable && *callable && watcher->isValid(); }
};

}  // namespace gui
