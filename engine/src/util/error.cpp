#include "util/error.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "util/log.h"

namespace {

thread_local std::string t_lastError;

std::mutex g_presenterMutex;
Func<void(const std::string&)> g_presenter;
Func<void(const std::string&)> g_messageBox;

}  // namespace

void throwRuntimeError(std::string_view text) {
    t_lastError.assign(text);
    throw std::runtime_error(t_lastError);
}

void unreachable() { throwErrorText("Reached unreachable function"); }

const std::string& lastErrorText() { return t_lastError; }

void showErrorMessage(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string text(buffer);
    log::write(log::Error, "Error: {}", text);

    std::lock_guard lock(g_presenterMutex);
    if (g_presenter) {
        g_presenter(text);
        return;
    }
    if (g_messageBox) {
        g_messageBox(text);
        return;
    }
    std::fprintf(stderr, "Error: %s\n", buffer);
}

void setErrorMessagePresenter(Func<void(const std::string&)> presenter) {
    std::lock_guard lock(g_presenterMutex);
    g_presenter = std::move(presenter);
}

void setErrorMessageBox(Func<void(const std::string&)> box) {
    std::lock_guard lock(g_presenterMutex);
    g_messageBox = std::move(box);
}
