#pragma once
// Fixed-size stack of one kind of renderer state (viewport, blend mode, matrix ...).
//
// Entry 0 is never written by a push: the renderer's base state sits at depth 1, so a stack holds
// the base and 62 nested pushes. Pushing past the last entry or popping the base is a caller error
// that ends in verifyFailed instead of writing or reading outside the array.

#include <array>

#include "util/types.h"

template <class T>
class StateStack {
public:
    static constexpr int Capacity = 64;

    explicit StateStack(const char* name) : name_(name) {}

    // Writes the entry above the top and makes it the top.
    void push(const T& value) {
        if (depth_ + 1 >= Capacity) fail("overflow");
        entries_[++depth_] = value;
    }

    // Drops the top entry and returns the one below it, which is the top afterwards.
    const T& pop() {
        if (depth_ <= 1) fail("underflow");
        return entries_[--depth_];
    }

    // Replaces the top entry (the transform's setMatrix).
    void replaceTop(const T& value) { entries_[depth_] = value; }

    const T& top() const { return entries_[depth_]; }
    u8 depth() const { return depth_; }

private:
    [[noreturn]] void fail(const char* what) const;

    const char* name_;
    std::array<T, Capacity> entries_{};
    u8 depth_ = 0;
};

[[noreturn]] void stateStackFailed(const char* stackName, const char* what);

template <class T>
void StateStack<T>::fail(const char* what) const {
    stateStackFailed(name_, what);
}
