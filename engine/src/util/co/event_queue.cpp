#include "util/co/event_queue.h"

#include <limits>

template <class Fn>
class EventQueueImpl<Fn>::Guard {
public:
    explicit Guard(const EventQueueImpl& queue) : queue_(queue), lock_(queue.mutex_) {
        queue_.lockOwner_.store(currentThreadId(), std::memory_order_relaxed);
    }
    ~Guard() { queue_.lockOwner_.store(0, std::memory_order_relaxed); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    const EventQueueImpl& queue_;
    std::lock_guard<std::mutex> lock_;
};

template <class Fn>
EventQueueImpl<Fn>::EventQueueImpl(Shared<Waiter> waiter)
    : ownerThread_(currentThreadId()), waiter_(waiter ? std::move(waiter) : std::make_shared<Waiter>()) {}

template <class Fn>
EventQueueImpl<Fn>::~EventQueueImpl() {
    // Jobs first (their watchers may belong to the queue's own scope), then the waiter and the
    // scope, as the members go.
    std::deque<Job> pending;
    {
        Guard guard(*this);
        pending.swap(jobs_);
    }
}

template <class Fn>
u64 EventQueueImpl<Fn>::append(Fn&& fn, Shared<Watcher>&& watcher) {
    u64 seq;
    {
        Guard guard(*this);
        seq = nextSeq_.fetch_add(1, std::memory_order_relaxed);
        jobs_.push_back(Job{std::move(fn), seq, std::move(watcher)});
    }
    waiter_->notify();
    return seq;
}

template <class Fn>
u64 EventQueueImpl<Fn>::post(Fn fn) {
    return append(std::move(fn), nullptr);
}

template <class Fn>
u64 EventQueueImpl<Fn>::post(Shared<Watcher> watcher, Fn fn) {
    return append(std::move(fn), std::move(watcher));
}

template <class Fn>
u64 EventQueueImpl<Fn>::post(WatcherMaster& scope, Fn fn) {
    u64 seq;
    {
        Guard guard(*this);
        seq = nextSeq_.fetch_add(1, std::memory_order_relaxed);
        jobs_.push_back(Job{std::move(fn), seq, scope.makeWatcher()});
    }
    waiter_->notify();
    return seq;
}

template <class Fn>
u32 EventQueueImpl<Fn>::process(u32 max) {
    std::size_t queued;
    {
        Guard guard(*this);
        queued = jobs_.size();
    }
    const std::size_t limit = std::min<std::size_t>(max, queued);
    u32 taken = 0;
    for (;;) {
        Job job;
        {
            Guard guard(*this);
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            running_.fetch_add(1, std::memory_order_acq_rel);
            jobs_.pop_front();
        }
        // Counted and destroyed on every path, a throwing job included.
        struct Finish {
            EventQueueImpl& queue;
            Job& job;
            ~Finish() {
                job = Job{};
                queue.running_.fetch_sub(1, std::memory_order_acq_rel);
            }
        } finish{*this, job};
        ++taken;
        if (!job.watcher || job.watcher->isValid()) job.fn();
        if (taken > limit) break;
    }
    return taken;
}

template <class Fn>
bool EventQueueImpl<Fn>::remove(u64 seq) {
    Job removed;  // destroyed outside the lock
    {
        Guard guard(*this);
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
            if (it->seq != seq) continue;
            removed = std::move(*it);
            jobs_.erase(it);
            return true;
        }
    }
    return false;
}

template <class Fn>
std::size_t EventQueueImpl<Fn>::clear() {
    std::deque<Job> dropped;  // destroyed outside the lock
    {
        Guard guard(*this);
        dropped.swap(jobs_);
    }
    return dropped.size();
}

template <class Fn>
std::size_t EventQueueImpl<Fn>::size() const {
    Guard guard(*this);
    return jobs_.size();
}

template <class Fn>
bool EventQueueImpl<Fn>::isIdle() const {
    Guard guard(*this);
    return jobs_.empty() && running_.load(std::memory_order_acquire) == 0;
}

template class EventQueueImpl<>;
