#pragma once
// Owned buffer from the C heap (malloc/free), so that buffers can be grown with realloc and handed
// to C libraries that free them the same way.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <utility>

template <class T>
class uniqdata {
public:
    uniqdata() = default;
    // Takes ownership of a malloc'ed block of `count` elements.
    uniqdata(T* data, std::size_t count) : data_(data), size_(count) {}
    uniqdata(const uniqdata&) = delete;
    uniqdata& operator=(const uniqdata&) = delete;
    uniqdata(uniqdata&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    uniqdata& operator=(uniqdata&& other) noexcept {
        if (this != &other) {
            reset();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~uniqdata() { reset(); }

    // A buffer of `count` uninitialised elements; throws std::bad_alloc when memory is short.
    static uniqdata allocate(std::size_t count) {
        uniqdata out;
        out.resize(count);
        return out;
    }
    static uniqdata copyOf(const T* src, std::size_t count) {
        uniqdata out = allocate(count);
        if (count) std::memcpy(out.data_, src, count * sizeof(T));
        return out;
    }

    T* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    explicit operator bool() const { return data_ != nullptr; }
    T* begin() const { return data_; }
    T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) const { return data_[i]; }
    std::span<T> span() const { return {data_, size_}; }

    // Grows or shrinks with realloc; the first min(old, new) elements are kept.
    void resize(std::size_t count) {
        if (count == 0) {
            reset();
            return;
        }
        void* grown = std::realloc(data_, count * sizeof(T));
        if (!grown) throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        size_ = count;
    }
    void reset() {
        std::free(data_);
        data_ = nullptr;
        size_ = 0;
    }
    // Gives up ownership; the caller frees the block.
    T* release() {
        size_ = 0;
        return std::exchange(data_, nullptr);
    }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};
