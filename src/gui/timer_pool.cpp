#include "gui/timer_pool.h"

#include <algorithm>

namespace gui {

TimerRecord& TimerPool::add(Widget* owner, u32 key, u32 ticks, Easing easing, Func<void(float)> callback) {
    auto record = std::make_unique<TimerRecord>();
    record->owner = owner;
    record->key = key;
    record->remaining = static_cast<i32>(std::min<u32>(ticks, 0x7fffffff));
    record->total = ticks;
    record->callback = std::move(callback);
    record->easing = easing;
    TimerRecord& stored = *record;
    records_.push_back(std::move(record));
    newRecords_.push_back(&stored);
    ++liveCount_;
    return stored;
}

void TimerPool::erase(TimerRecord& record) {
    if (record.erased) return;
    record.erased = true;
    --liveCount_;
    std::erase(newRecords_, &record);
    erasedPending_ = true;
    if (walking_ == 0) compact();
}

bool TimerPool::eraseOf(const Widget* owner) {
    bool any = false;
    WalkScope scope(*this);
    for (auto& record : records_) {
        if (!record->erased && record->owner == owner) {
            erase(*record);
            any = true;
        }
    }
    return any;
}

bool TimerPool::eraseOf(const Widget* owner, u32 key) {
    if (TimerRecord* record = find(owner, key)) {
        erase(*record);
        return true;
    }
    return false;
}

TimerRecord* TimerPool::find(const Widget* owner, u32 key) {
    for (auto& record : records_) {
        if (!record->erased && record->owner == owner && record->key == key) return record.get();
    }
    return nullptr;
}

TimerPool::NewTimers TimerPool::takeNew() {
    std::vector<TimerRecord*> taken;
    taken.swap(newRecords_);
    return NewTimers(*this, std::move(taken));
}

void TimerPool::compact() {
    erasedPending_ = false;
    // Moved out first: destroying a callback may destroy widgets whose timers are erased here
    // again (a reentrant erase only marks, so the vector is not touched while it is filtered).
    std::vector<uniqptr<TimerRecord>> dead;
    auto live = std::stable_partition(records_.begin(), records_.end(), [](const auto& r) { return !r->erased; });
    dead.assign(std::make_move_iterator(live), std::make_move_iterator(records_.end()));
    records_.erase(live, records_.end());
    ++walking_;
    dead.clear();
    --walking_;
    if (erasedPending_ && walking_ == 0) compact();
}

}  // namespace gui
