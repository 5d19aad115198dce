#pragma once
// The program's one-shot timers: a min-heap by due time. Each timer runs once when its time has
// come, unless the scope it was added with has ended by then. Main thread only.

#include <vector>

#include "util/co/watcher.h"
#include "util/types.h"

namespace app {

class TimerList {
public:
    // Due `delayMs` after `nowMs`.
    void add(WatcherMaster& scope, Func<void()> callback, u32 delayMs, i64 nowMs);
    // Runs the timers due at `nowMs`, earliest first; a timer added meanwhile that is already
    // due runs in the same pass. Returns how many were called.
    u32 runDue(i64 nowMs);
    std::size_t size() const { return heap_.size(); }

private:
    struct Entry {
        i64 dueMs = 0;
        Shared<Func<void()>> callback;
        Shared<Watcher> watcher;
    };
    void siftUp(std::size_t index);
    void siftDown(std::size_t index);

    std::vector<Entry> heap_;
};

}  // namespace app
