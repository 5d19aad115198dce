#pragma once
// A value kept with its own mutex and the id of the thread holding it. The mutex is not recursive:
// the id is there for diagnostics, not for re-entry.

#include <mutex>
#include <thread>

namespace media {

template <class T>
class Guarded {
public:
    class Lock {
    public:
        explicit Lock(Guarded& guarded) : guarded_(&guarded), lock_(guarded.mutex_) { guarded.holder_ = std::this_thread::get_id(); }
        Lock(Lock&& other) noexcept = default;
        Lock& operator=(Lock&&) = delete;
        ~Lock() {
            if (lock_.owns_lock()) guarded_->holder_ = std::thread::id();
        }

        T& operator*() const { return guarded_->value_; }
        T* operator->() const { return &guarded_->value_; }

    private:
        Guarded* guarded_;
        std::unique_lock<std::mutex> lock_;
    };

    Lock lock() { return Lock(*this); }
    std::thread::id holder() const { return holder_; }

private:
    T value_{};
    std::mutex mutex_;
    std::thread::id holder_;
};

}  // namespace media
