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
    record->order = nextOrder_++;
    TimerRecord& stored = *record;
    records_.push_back(std::move(record));
    newRecords_.push_back(&stored);
    link(stored);
    ++liveCount_;
    return stored;
}

void TimerPool::erase(TimerRecord& record) {
    if (record.erased) return;
    ++steps_;
    record.erased = true;
    --liveCount_;
    unlink(record);
    doomed_.push_back(&record);
    if (walking_ == 0) settle();
}

bool TimerPool::eraseOf(const Widget* owner) {
    const auto chain = owners_.find(owner);
    if (chain == owners_.end()) return false;
    // One walk for all of them: their callbacks are destroyed together, in pool order.
    WalkScope scope(*this);
    TimerRecord* record = chain->second.first;
    while (record) {
        TimerRecord* next = record->nextOfOwner;
        erase(*record);
        record = next;
    }
    return true;
}

bool TimerPool::eraseOf(const Widget* owner, u32 key) {
    if (TimerRecord* record = find(owner, key)) {
        erase(*record);
        return true;
    }
    return false;
}

TimerRecord* TimerPool::find(const Widget* owner, u32 key) {
    const auto chain = owners_.find(owner);
    if (chain == owners_.end()) return nullptr;
    for (TimerRecord* record = chain->second.first; record; record = record->nextOfOwner) {
        ++steps_;
        if (record->key == key) return record;
    }
    return nullptr;
}

TimerPool::NewTimers TimerPool::takeNew() {
    std::vector<TimerRecord*> taken;
    taken.swap(newRecords_);
    steps_ += taken.size();
    std::erase_if(taken, [](const TimerRecord* r) { return r->erased; });
    return NewTimers(*this, std::move(taken));
}

void TimerPool::link(TimerRecord& record) {
    OwnerChain& chain = owners_[record.owner];
    record.previousOfOwner = chain.last;
    record.nextOfOwner = nullptr;
    if (chain.last)
        chain.last->nextOfOwner = &record;
    else
        chain.first = &record;
    chain.last = &record;
}

void TimerPool::unlink(TimerRecord& record) {
    const auto chain = owners_.find(record.owner);
    if (record.previousOfOwner)
        record.previousOfOwner->nextOfOwner = record.nextOfOwner;
    else
        chain->second.first = record.nextOfOwner;
    if (record.nextOfOwner)
        record.nextOfOwner->previousOfOwner = record.previousOfOwner;
    else
        chain->second.last = record.previousOfOwner;
    if (!chain->second.first) owners_.erase(chain);
    record.previousOfOwner = record.nextOfOwner = nullptr;
}

void TimerPool::settle() {
    // Destroying a callback may destroy widgets whose timers are erased here again: those are
    // only queued (the pool counts as walked meanwhile) and handled by the next round.
    while (!doomed_.empty()) {
        std::vector<TimerRecord*> batch;
        batch.swap(doomed_);
        std::sort(batch.begin(), batch.end(), [](const TimerRecord* a, const TimerRecord* b) { return a->order < b->order; });
        ++walking_;
        for (TimerRecord* record : batch) {
            ++steps_;
            Func<void(float)> gone = std::move(record->callback);
            record->callback = nullptr;
        }
        --walking_;
    }
    if (records_.size() - liveCount_ > liveCount_) sweep();
}

void TimerPool::sweep() {
    // The erased records hold no callback any more, so dropping them calls nothing back.
    steps_ += records_.size() + newRecords_.size();
    std::erase_if(newRecords_, [](const TimerRecord* r) { return r->erased; });
    std::erase_if(records_, [](const uniqptr<TimerRecord>& r) { return r->erased; });
}

}  // namespace gui
