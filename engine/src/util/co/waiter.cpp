#include "util/co/waiter.h"

#include <chrono>
#include <system_error>

#include "util/log.h"

Waiter::Waiter() : block_(std::make_unique<Block>()) {}
Waiter::~Waiter() = default;

Waiter::Block& Waiter::block() const {
    if (!block_) throw std::system_error(std::make_error_code(std::errc::operation_not_permitted), "Waiter");
    return *block_;
}

std::unique_lock<std::mutex> Waiter::lock() {
    Block& b = block();
    std::unique_lock lock(b.mutex);
    b.done.store(false, std::memory_order_relaxed);
    return lock;
}

void Waiter::notify() {
    Block& b = block();
    {
        std::lock_guard lock(b.mutex);
        b.done.store(true, std::memory_order_relaxed);
    }
    b.condition.notify_one();
}

void Waiter::notifyAll() {
    Block& b = block();
    {
        std::lock_guard lock(b.mutex);
        b.done.store(true, std::memory_order_relaxed);
    }
    b.condition.notify_all();
}

bool Waiter::wait(std::unique_lock<std::mutex>& lock) {
    Block& b = block();
    b.condition.wait(lock, [&] { return b.done.load(std::memory_order_relaxed); });
    return true;
}

bool Waiter::waitFor(std::unique_lock<std::mutex>& lock, i64 timeoutUs) {
    Block& b = block();
    if (b.done.load(std::memory_order_relaxed)) return true;
    // One deadline for the whole call: a spurious wake-up must not restart the time-out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeoutUs > 0 ? timeoutUs : 0);
    for (;;) {
        const bool timedOut = b.condition.wait_until(lock, deadline) == std::cv_status::timeout;
        if (b.done.load(std::memory_order_relaxed)) return true;
        if (timedOut || std::chrono::steady_clock::now() >= deadline) return false;
        log::write(log::Debug, "Watcher: Spurious wakeup");
    }
}

bool Waiter::isDone() const { return block_ && block_->done.load(std::memory_order_relaxed); }
