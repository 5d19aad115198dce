#pragma once
// Optional value whose checked access raises the program's "empty Optional" error.

#include <optional>
#include <utility>

// Raises "Tried to access an empty Optional value (Error not handled)".
[[noreturn]] void emptyOptionalError();

template <class T>
class Optional : public std::optional<T> {
public:
    using std::optional<T>::optional;
    using std::optional<T>::operator=;
    Optional() = default;
    Optional(const std::optional<T>& o) : std::optional<T>(o) {}
    Optional(std::optional<T>&& o) : std::optional<T>(std::move(o)) {}

    T& value() & { return check(), **this; }
    const T& value() const& { return check(), **this; }
    T&& value() && { return check(), std::move(**this); }

private:
    void check() const {
        if (!this->has_value()) emptyOptionalError();
    }
};
