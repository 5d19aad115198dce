#include "app/timer_list.h"

#include <utility>

namespace app {

void TimerList::add(WatcherMaster& scope, Func<void()> callback, u32 delayMs, i64 nowMs) {
    heap_.push_back({nowMs + static_cast<i64>(delayMs), std::make_shared<Func<void()>>(std::move(callback)),
                     scope.makeWatcher()});
    siftUp(heap_.size() - 1);
}

u32 TimerList::runDue(i64 nowMs) {
    u32 called = 0;
    while (!heap_.empty() && heap_.front().dueMs <= nowMs) {
        Entry entry = std::move(heap_.front());
        heap_.front() = std::move(heap_.back());
        heap_.pop_back();
        if (!heap_.empty()) siftDown(0);
        if (entry.watcher && entry.watcher->isValid() && *entry.callback) {
            ++called;
            (*entry.callback)();
        }
    }
    return called;
}

void TimerList::siftUp(std::size_t index) {
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        if (heap_[parent].dueMs <= heap_[index].dueMs) break;
        std::swap(heap_[parent], heap_[index]);
        index = parent;
    }
}

void TimerList::siftDown(std::size_t index) {
    for (;;) {
        const std::size_t left = index * 2 + 1;
        if (left >= heap_.size()) return;
        std::size_t earlier = left;
        if (left + 1 < heap_.size() && heap_[left + 1].dueMs < heap_[left].dueMs) earlier = left + 1;
        if (heap_[index].dueMs <= heap_[earlier].dueMs) return;
        std::swap(heap_[index], heap_[earlier]);
        index = earlier;
    }
}

}  // namespace app
