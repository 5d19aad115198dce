#include "util/user_data.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "util/error.h"
#include "util/fs/filesystem.h"
#include "util/fs/list_directory.h"
#include "util/fs/path.h"
#include "util/log.h"
#include "util/timestamp.h"

namespace {
constexpr std::size_t kKeptLogFiles = 10;
}  // namespace

const char* getUserDataDir() {
    static std::once_flag once;
    static std::string dir;
    std::call_once(once, [] {
        char* path = SDL_GetPrefPath("tamrova", "orvanta");
        if (!path) throwRuntimeError("Cannot determine save directory\n");
        dir = fs::normalizePath(path);
        SDL_free(path);
    });
    return dir.c_str();
}

std::string prepareLogFileIn(std::string_view logDirectory) {
    std::string dir(logDirectory);
    if (!fs::exists(dir)) fs::createDirectories(dir);

    struct LogFile {
        std::string path;
        i64 modified;
    };
    std::vector<LogFile> files;
    for (const fs::DirectoryEntry& entry : fs::listDirectory(dir)) {
        if (entry.kind != fs::EntryKind::RegularFile) continue;
        Optional<i64> modified;
        try {
            modified = fs::lastWriteTime(entry.path);
        } catch (const std::exception&) {
            continue;
        }
        files.push_back({entry.path, modified.value_or(0)});
    }
    // Newest first. Times have whole seconds only; the names carry the start time, so they break
    // ties in the same order.
    std::sort(files.begin(), files.end(), [](const LogFile& a, const LogFile& b) {
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.path > b.path;
    });
    for (std::size_t i = kKeptLogFiles; i < files.size(); ++i) {
        log::write(log::Trace, "Removing old log file: {}", files[i].path);
        fs::removeFile(files[i].path);
    }

    std::string path = fmt::format("{}/log_{}.log", dir, formatTimestampUtcMillis());
    log::setFilePath(path);
    return path;
}

void prepareLogFile() { prepareLogFileIn(fmt::format("{}/.logs", getUserDataDir())); }
