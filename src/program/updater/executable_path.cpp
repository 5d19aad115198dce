#include "program/updater/executable_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include <fmt/format.h>

#include "util/error.h"
#include "util/fs/filesystem.h"

void getExecutablePath(std::string& directory, std::string& path) {
    char resolved[PATH_MAX];
    if (!::realpath("/proc/self/exe", resolved)) throwRuntimeError("Failed to access executable directory");
    path = resolved;
    const std::size_t slash = path.rfind('/');
    directory = slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string relaunchProgram(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) == 0) {
        ::chmod(path.c_str(), (info.st_mode & 07777) | S_IXUSR);
    }
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execv(path.c_str(), argv);
    return fmt::format("Cannot start {}: {}", path, fs::errorText());
}
