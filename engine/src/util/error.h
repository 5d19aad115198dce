#pragma once
// Raising errors: every fault is a std::runtime_error that carries only a text.

#include <string>
#include <string_view>

#include <fmt/core.h>

#include "util/types.h"

// Raises std::runtime_error with the text and keeps the text as the thread's last error text.
[[noreturn]] void throwRuntimeError(std::string_view text);

// Formats with fmt rules (with no arguments only "{{" and "}}" are processed), then raises.
template <class... Args>
[[noreturn]] void throwErrorText(fmt::format_string<Args...> format, Args&&... args) {
    throwRuntimeError(fmt::vformat(format, fmt::make_format_args(args...)));
}

// Marks a branch that must never run: raises "Reached unreachable function".
[[noreturn]] void unreachable();

// The text of the last error raised on the calling thread.
const std::string& lastErrorText();

// Logs "Error: {}" and shows a modal error box (printf-style format, cut to 4095 bytes).
// Callers use it for faults that end the program and exit right after it. Without a box (a
// headless program) the text goes to the standard error stream.
void showErrorMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the message box (tests and headless runs). An empty function restores the box.
void setErrorMessagePresenter(Func<void(const std::string& text)> presenter);

// The platform layer's modal error box, installed when a program starts its window system.
void setErrorMessageBox(Func<void(const std::string& text)> box);
