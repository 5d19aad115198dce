#pragma once
// The running timers of one physical window. Records keep stable addresses, and a record erased
// while the pool is being walked (a callback that stops its own timer, restarts it, or destroys
// its owner) is only marked; it is destroyed when the outermost walk ends, so a callback is never
// destroyed while it runs.

#include <vector>

#include "gui/easing.h"
#include "util/types.h"

namespace gui {

class Widget;

struct TimerRecord {
    Widget* owner = nullptr;  // not owned: the widget's destructor drops its timers
    u32 key = 0;
    i32 remaining = 0;  // ticks still to go
    u32 total = 0;
    Func<void(float)> callback;
    Easing easing = Easing::Linear;
    float current = 0.0f;   // eased progress of the last tick
    float previous = 0.0f;  // of the tick before
    bool finished = false;  // the final call with 1 was made
    bool erased = false;
};

class TimerPool {
public:
    TimerPool() = default;
    TimerPool(const TimerPool&) = delete;
    TimerPool& operator=(const TimerPool&) = delete;

    // Appends a record; it also owes its first call (see takeNew).
    TimerRecord& add(Widget* owner, u32 key, u32 ticks, Easing easing, Func<void(float)> callback);
    // Erases the record (destroyed now, or when the current walk ends).
    void erase(TimerRecord& record);
    // Erases the live records of the owner (with a key: only that one). True when any was.
    bool eraseOf(const Widget* owner);
    bool eraseOf(const Widget* owner, u32 key);

    TimerRecord* find(const Widget* owner, u32 key);
    bool empty() const { return liveCount_ == 0; }
    std::size_t size() const { return liveCount_; }

    // Calls fn on every live record present when the walk starts, in pool order; records added
    // meanwhile wait for the next walk.
    template <class Fn>
    void forEach(Fn&& fn) {
        WalkScope scope(*this);
        const std::size_t count = records_.size();
        for (std::size_t i = 0; i < count; ++i) {
            TimerRecord& record = *records_[i];
            if (!record.erased) fn(record);
        }
    }

    // The records added since the last call that are still live; the list is emptied. The
    // records stay valid until the walk opened by the returned scope ends.
    class NewTimers;
    NewTimers takeNew();

private:
    struct WalkScope {
        TimerPool& pool;
        explicit WalkScope(TimerPool& p) : pool(p) { ++pool.walking_; }
        ~WalkScope() {
            if (--pool.walking_ == 0 && pool.erasedPending_) pool.compact();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };

    void compact();

    std::vector<uniqptr<TimerRecord>> records_;
    std::vector<TimerRecord*> newRecords_;
    std::size_t liveCount_ = 0;
    u32 walking_ = 0;
    bool erasedPending_ = false;
};

class TimerPool::NewTimers {
public:
    NewTimers(TimerPool& pool, std::vector<TimerRecord*> records) : scope_(pool), records_(std::move(records)) {}
    // Records erased since the list was taken are skipped by the caller (TimerRecord::erased).
    const std::vector<TimerRecord*>& records() const { return records_; }

private:
    WalkScope scope_;
    std::vector<TimerRecord*> records_;
};

}  // namespace gui
