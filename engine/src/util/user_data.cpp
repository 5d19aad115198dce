#include "util/user_data.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "util/error.h"
#include "util/fs/filesystem.h"
#include "util/fs/list_directory.h"
#include "util/fs/path.h"
#include "util/log.h"
#include "util/timestamp.h"

namespace {
constexpr std::size_t kKeptLogFiles = 10;

// The desktop's per-user data folder for this program (the XDG base directory rule), made with
// every missing parent, owner-only; empty when there is no home to put it in.
std::string userDataFolder() {
    std::string path;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        path = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        path = fmt::format("{}/.local/share", home);
    } else {
        return {};
    }
    path += "/tamrova/orvanta";
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return {};
        if (slash == std::string::npos) break;
    }
    return path;
}
}  // namespace

const char* getUserDataDir() {
    static std::once_flag once;
    static std::string dir;
    std::call_once(once, [] {
        std::string path = userDataFolder();
        if (path.empty()) throwRuntimeError("Cannot determine save directory\n");
        dir = fs::normalizePath(path);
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
