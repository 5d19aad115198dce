#pragma once
// Small shared types used across the whole code base: fixed-width integers, shared pointers,
// move-only callables and the empty value type.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i8 = std::int8_t;
using i16 = std::int16_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

template <class T>
using Shared = std::shared_ptr<T>;
template <class T>
using Weak = std::weak_ptr<T>;
template <class T>
using uniqptr = std::unique_ptr<T>;

// Move-only, type-erased callable. It can be empty; test it before calling.
template <class Signature>
using Func = std::move_only_function<Signature>;

// Callback that receives the result of an asynchronous operation.
template <class R>
using ResultFunction = Func<void(R)>;

// The value type of results that carry no value (`AsyncResult<>`, `Expected<EmptyType>`).
struct EmptyType {
    friend constexpr bool operator==(EmptyType, EmptyType) { return true; }
};

// Non-null shared reference: a Shared<T> that is checked once at construction.
template <class T>
class SRef {
public:
    SRef(Shared<T> ptr) : ptr_(std::move(ptr)) {
        if (!ptr_) throw std::runtime_error("SRef constructed from a null pointer");
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    SRef(const SRef<U>& other) : ptr_(other.shared()) {}

    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    T* get() const { return ptr_.get(); }
    const Shared<T>& shared() const { return ptr_; }
    operator const Shared<T>&() const { return ptr_; }

    friend bool operator==(const SRef& a, const SRef& b) { return a.ptr_ == b.ptr_; }

private:
    Shared<T> ptr_;
};

template <class T, class... Args>
SRef<T> makeSRef(Args&&... args) {
    return SRef<T>(std::make_shared<T>(std::forward<Args>(args)...));
}
