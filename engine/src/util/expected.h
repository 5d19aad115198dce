#pragma once
// Value-or-error results: Expected<T, ErrorData> for operations that can fail for the user, and
// AsyncResult<T> for workspace and network coroutines (a value or an error text).

#include <expected>
#include <optional>
#include <string>
#include <utility>

#include "util/types.h"

// An error record with a user-readable message.
struct ErrorData {
    std::string message;

    ErrorData() = default;
    ErrorData(std::string text) : message(std::move(text)) {}
    ErrorData(const char* text) : message(text) {}
};

[[noreturn]] void expectedErrorNotHandled();

template <class T, class E = ErrorData>
class Expected : public std::expected<T, E> {
public:
    using std::expected<T, E>::expected;
    Expected(std::expected<T, E> other) : std::expected<T, E>(std::move(other)) {}

    // Reading the value of an error raises "Error not handled".
    T& value() & { return check(), **this; }
    const T& value() const& { return check(), **this; }
    T&& value() && { return check(), std::move(**this); }

private:
    void check() const {
        if (!this->has_value()) expectedErrorNotHandled();
    }
};

// Builds the error side of an Expected: `return makeError("...")`.
inline std::unexpected<ErrorData> makeError(std::string message) {
    return std::unexpected<ErrorData>(ErrorData(std::move(message)));
}

[[noreturn]] void asyncResultNotSatisfied(const std::string& error);

template <class T = EmptyType>
class AsyncResult {
public:
    // A result that holds a value.
    AsyncResult(T value) : value_(std::move(value)) {}
    AsyncResult()
        requires std::is_same_v<T, EmptyType>
        : value_(EmptyType{}) {}
    // A result that holds an error text.
    static AsyncResult error(std::string text) {
        AsyncResult r{ErrorTag{}};
        r.error_ = std::move(text);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& errorText() const { return error_; }

    // The value; a result without one is the verification failure "AsyncResult not satisfied: {}".
    T& get() & { return check(), *value_; }
    const T& get() const& { return check(), *value_; }
    T&& get() && { return check(), std::move(*value_); }

private:
    struct ErrorTag {};
    explicit AsyncResult(ErrorTag) {}
    void check() const {
        if (!value_) asyncResultNotSatisfied(error_);
    }

    std::optional<T> value_;
    std::string error_;
};
