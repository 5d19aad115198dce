#pragma once
// The running timers of one physical window. Records keep stable addresses, and a record erased
// while the pool is being walked (a callback that stops its own timer, restarts it, or destroys
// its owner) is only marked; its callback is destroyed when the outermost walk ends, so a
// callback is never destroyed while it runs.
//
// Every widget's destructor drops its timers, so erasing the timers of one owner must not cost a
// walk over everybody's: the live records of each owner are chained in an index, and erased
// records leave the pool's list in batches, once they outnumber the live ones.

#include <unordered_map>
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

private:
    friend class TimerPool;
    u64 order = 0;  // when it was added: erased callbacks are destroyed in pool order
    // The owner's other live records, in pool order.
    TimerRecord* previousOfOwner = nullptr;
    TimerRecord* nextOfOwner = nullptr;
};

class TimerPool {
public:
    TimerPool() = default;
    TimerPool(const TimerPool&) = delete;
    TimerPool& operator=(const TimerPool&) = delete;

    // Appends a record; it also owes its first call (see takeNew).
    TimerRecord& add(Widget* owner, u32 key, u32 ticks, Easing easing, Func<void(float)> callback);
    // Erases the record (its callback destroyed now, or when the current walk ends).
    void erase(TimerRecord& record);
    // Erases the live records of the owner (with a key: only that one). True when any was.
    bool eraseOf(const Widget* owner);
    bool eraseOf(const Widget* owner, u32 key);

    TimerRecord* find(const Widget* owner, u32 key);
    bool empty() const { return liveCount_ == 0; }
    std::size_t size() const { return liveCount_; }

    // Records looked at by lookups, erasures and clean-ups since the pool was made (the walks of
    // forEach not counted): the work that must stay proportional to the timers concerned.
    u64 steps() const { return steps_; }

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
            if (--pool.walking_ == 0) pool.settle();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };

    struct OwnerChain {
        TimerRecord* first = nullptr;
        TimerRecord* last = nullptr;
    };

    void link(TimerRecord& record);
    void unlink(TimerRecord& record);
    // Outside any walk: destroys the callbacks of the erased records, then drops the erased
    // records from the lists when they outnumber the live ones.
    void settle();
    void sweep();

    std::vector<uniqptr<TimerRecord>> records_;  // pool order; erased ones stay until a sweep
    std::vector<TimerRecord*> newRecords_;        // erased ones stay until a sweep or takeNew
    std::unordered_map<const Widget*, OwnerChain> owners_;  // live records only
    std::vector<TimerRecord*> doomed_;                      // erased, callback not destroyed yet
    std::size_t liveCount_ = 0;
    u64 nextOrder_ = 0;
    u64 steps_ = 0;
    u32 walking_ = 0;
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
