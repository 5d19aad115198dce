#pragma once
// FlatSet: values without duplicates kept in insertion order (not sorted). Equality is the
// value type's ==, so for floats a NaN equals nothing and each inserted NaN is appended.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class FlatSet {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    FlatSet() = default;
    // The values in order, later duplicates dropped.
    FlatSet(std::initializer_list<T> values) {
        for (const T& value : values) insert(value);
    }

    // Appends the value unless an equal one is present; the position of the equal or appended
    // value, and whether it was appended.
    std::pair<std::size_t, bool> insert(const T& value) {
        const auto found = std::find(values_.begin(), values_.end(), value);
        if (found != values_.end()) return {static_cast<std::size_t>(found - values_.begin()), false};
        values_.push_back(value);
        return {values_.size() - 1, true};
    }

    bool contains(const T& value) const { return std::find(values_.begin(), values_.end(), value) != values_.end(); }
    void clear() { values_.clear(); }

    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const T& operator[](std::size_t i) const { return values_[i]; }
    const_iterator begin() const { return values_.begin(); }
    const_iterator end() const { return values_.end(); }
    const std::vector<T>& values() const { return values_; }

    friend bool operator==(const FlatSet&, const FlatSet&) = default;

private:
    std::vector<T> values_;
};
