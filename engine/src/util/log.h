#pragma once
// The process-wide logger: levelled lines to the standard error stream and to the log file.
//
// `log` is a struct with static members rather than a namespace because a namespace named `log`
// would clash with the C library's log() function; qualified names such as log::write resolve to
// the struct all the same.

#include <cstdio>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "util/types.h"

struct log {
    enum class Level : u8 { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4 };
    static constexpr Level Trace = Level::Trace;
    static constexpr Level Debug = Level::Debug;
    static constexpr Level Info = Level::Info;
    static constexpr Level Warn = Level::Warn;
    static constexpr Level Error = Level::Error;

    // True when lines of this level are written. The threshold comes from the environment
    // variable LOG on the first call and never changes afterwards.
    static bool isEnabled(Level level);

    // Writes one line when the level passes the threshold. Formatting an argument must not log.
    template <class... Args>
    static void write(Level level, fmt::format_string<Args...> format, Args&&... args) {
        if (!isEnabled(level)) {
            openFileIfNeeded();
            return;
        }
        vwrite(level, format, fmt::make_format_args(args...));
    }
    static void vwrite(Level level, fmt::string_view format, fmt::format_args args);

    // Writes the prefix of one line: time, thread and level tag, coloured when `console` is set.
    static void formatLine(std::FILE* stream, Level level, bool console);

    // The path of this run's log file; the file is opened at the next line.
    static void setFilePath(std::optional<std::string> path);
    static std::optional<std::string> filePath();

    // The open log file, or null (the crash handler writes straight into it).
    static std::FILE* openFile();

    // Held around raw blocks written to the standard error stream so that they do not
    // interleave with log lines.
    static void lockOutput();
    static void unlockOutput();

    // Forgets the threshold, closes the log file and clears the path (tests only).
    static void resetForTesting();

private:
    static void openFileIfNeeded();
};
