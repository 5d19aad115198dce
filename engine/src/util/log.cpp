#include "util/log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <fmt/format.h>

#include "util/thread_info.h"
#include "util/timestamp.h"

namespace {

struct LevelInfo {
    const char* tag;
    const char* colour;
};

constexpr LevelInfo kLevels[] = {
    {"[TRACE]", "\x1b[0;36m"}, {"[DEBUG]", "\x1b[0;37m"}, {" [INFO]", "\x1b[1;37m"},
    {" [WARN]", "\x1b[1;33m"}, {"[ERROR]", "\x1b[1;31m"},
};
constexpr const char* kGrey = "\x1b[0;90m";
constexpr const char* kGreen = "\x1b[0;92m";

// The one logger lock. Function-local statics keep the logger usable from static initialisers.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

struct FileState {
    std::optional<std::string> path;
    std::FILE* file = nullptr;
};
FileState& fileState() {
    static FileState s;
    return s;
}
// Set while a path is assigned and the file has not been opened yet, so that a line below the
// threshold costs a comparison and an atomic load, not a lock.
std::atomic<bool> g_openPending{false};

// 0xFF = not computed yet.
std::atomic<u8> g_threshold{0xFF};

u8 computeThreshold() {
    const char* env = std::getenv("LOG");
    u8 level = static_cast<u8>(log::Level::Info);
    if (env) {
        if (std::strcmp(env, "trace") == 0) level = 0;
        else if (std::strcmp(env, "debug") == 0) level = 1;
        else if (std::strcmp(env, "info") == 0) level = 2;
        else if (std::strcmp(env, "warn") == 0 || std::strcmp(env, "warning") == 0) level = 3;
        else if (std::strcmp(env, "error") == 0) level = 4;
    }
    g_threshold.store(level, std::memory_order_relaxed);
    return level;
}

void writeLine(std::FILE* stream, log::Level level, bool console, const fmt::memory_buffer& message) {
    log::formatLine(stream, level, console);
    std::fwrite(message.data(), 1, message.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

bool log::isEnabled(Level level) {
    u8 threshold = g_threshold.load(std::memory_order_relaxed);
    if (threshold == 0xFF) threshold = computeThreshold();
    return static_cast<u8>(level) >= threshold;
}

void log::openFileIfNeeded() {
    if (!g_openPending.load(std::memory_order_acquire)) return;
    std::lock_guard lock(logMutex());
    FileState& st = fileState();
    if (st.file || !st.path) return;
    g_openPending.store(false, std::memory_order_release);
    st.file = std::fopen(st.path->c_str(), "w");
    if (st.file) {
        fmt::print(stderr, "Writing logs to {}\n", *st.path);
        std::fflush(stderr);
        std::fputs("------------------------------------------------\n"
                   "Please attach this log file when reporting bugs.\n"
                   "------------------------------------------------\n\n",
                   st.file);
        std::fflush(st.file);
    } else {
        int err = errno;
        fmt::print(stderr, "Failed to open log file: {}: {}\n", *st.path, std::strerror(err));
        std::fflush(stderr);
        st.path.reset();
    }
}

void log::vwrite(Level level, fmt::string_view format, fmt::format_args args) {
    openFileIfNeeded();
    if (!isEnabled(level)) return;
    // Formatted once, outside the lock; the same bytes go to both destinations.
    fmt::memory_buffer message;
    fmt::vformat_to(std::back_inserter(message), format, args);
    {
        std::lock_guard lock(logMutex());
        if (std::FILE* file = fileState().file) writeLine(file, level, false, message);
    }
    std::lock_guard lock(logMutex());
    writeLine(stderr, level, true, message);
}

void log::formatLine(std::FILE* stream, Level level, bool console) {
    const LevelInfo& info = kLevels[static_cast<u8>(level) <= 4 ? static_cast<u8>(level) : 4];
    std::string time = formatTimestampUtcMillis();
    Optional<std::string> name = currentThreadName();
    std::string threadText = name && !name->empty() ? *name : fmt::format("{}", currentThreadId());
    const char* grey = console ? kGrey : "";
    const char* green = console ? kGreen : "";
    const char* colour = console ? info.colour : "";
    fmt::print(stream, "{}[{}]{}[{}]{}{}{} ", grey, time, green, threadText, colour, info.tag, colour);
}

void log::setFilePath(std::optional<std::string> path) {
    std::lock_guard lock(logMutex());
    FileState& st = fileState();
    st.path = std::move(path);
    g_openPending.store(st.path.has_value() && !st.file, std::memory_order_release);
}

std::optional<std::string> log::filePath() {
    std::lock_guard lock(logMutex());
    return fileState().path;
}

std::FILE* log::openFile() {
    std::lock_guard lock(logMutex());
    return fileState().file;
}

void log::lockOutput() { logMutex().lock(); }
void log::unlockOutput() { logMutex().unlock(); }

void log::resetForTesting() {
    std::lock_guard lock(logMutex());
    FileState& st = fileState();
    if (st.file) std::fclose(st.file);
    st.file = nullptr;
    st.path.reset();
    g_openPending.store(false);
    g_threshold.store(0xFF);
}
