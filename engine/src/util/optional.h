#pragma once
// Optional value whose checked access raises the program's "empty Optional" error.

#include <optional>
#include <type_traits>
#include <utility>

// Raises "Tried to access an empty Optional value (Error not handled)".
[[noreturn]] void emptyOptionalError();

template <class T>
class Optional;

namespace optional_detail {
template <class U>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
template <class V>
struct IsOptional<Optional<V>> : std::true_type {};
}  // namespace optional_detail

template <class T>
class Optional : public std::optional<T> {
public:
    using Base = std::optional<T>;
    using Base::Base;
    Optional() = default;
    Optional(const Base& o) : Base(o) {}
    Optional(Base&& o) : Base(std::move(o)) {}

    // Assignment and comparison are declared here with exact types: the base class's templates
    // alone are ambiguous for a derived class (the object converts to the base, the argument to
    // Optional).
    Optional& operator=(std::nullopt_t) noexcept {
        this->reset();
        return *this;
    }
    template <class U = T>
        requires(!std::is_same_v<std::remove_cvref_t<U>, Optional> && std::is_constructible_v<T, U> &&
                 std::is_assignable_v<T&, U>)
    Optional& operator=(U&& value) {
        Base::operator=(std::forward<U>(value));
        return *this;
    }

    friend bool operator==(const Optional& a, const Optional& b) {
        return static_cast<const Base&>(a) == static_cast<const Base&>(b);
    }
    template <class U>
        // Only values that are (or convert to) T: a constraint that asks for `T == U` recurses
        // through the rewritten candidates of C++20 for types found by argument lookup.
        requires(!optional_detail::IsOptional<U>::value && !std::is_same_v<U, std::nullopt_t> &&
                 std::is_convertible_v<const U&, T>)
    friend bool operator==(const Optional& a, const U& value) {
        return a.has_value() && *a == value;
    }
    friend bool operator==(const Optional& a, std::nullopt_t) { return !a.has_value(); }
    // Relational operators are left out on purpose: the base class's three-way templates recurse
    // for derived classes. Compare the values instead.

    T& value() & { return check(), **this; }
    const T& value() const& { return check(), **this; }
    T&& value() && { return check(), std::move(**this); }

private:
    void check() const {
        if (!this->has_value()) emptyOptionalError();
    }
};
