#include "util/fs/filesystem.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "util/fs/path.h"

namespace stdfs = std::filesystem;

namespace fs {

namespace {

// Clears the caller's flag on entry and sets it on failure.
class ErrorFlag {
public:
    explicit ErrorFlag(bool* flag) : flag_(flag) {
        if (flag_) *flag_ = false;
    }
    void fail() {
        if (flag_) *flag_ = true;
    }

private:
    bool* flag_;
};

stdfs::path toPath(std::string_view text) { return stdfs::path(text); }

// Status of a path following links; a missing path is a valid "not found", not an error.
// Returns false when the status could not be determined.
bool queryStatus(std::string_view path, stdfs::file_status& status) {
    std::error_code ec;
    status = stdfs::status(toPath(path), ec);
    return !ec || status.type() == stdfs::file_type::not_found;
}

// Runs `op` and turns both an exception (building the path can throw) and a failed result
// into the flag.
template <class T, class Op>
T guarded(bool* error, T failure, Op&& op) {
    ErrorFlag flag(error);
    try {
        std::error_code ec;
        T result = op(ec);
        if (!ec) return result;
    } catch (...) {
    }
    flag.fail();
    return failure;
}

std::string normalized(const stdfs::path& p) { return normalizePath(p.native()); }

}  // namespace

bool exists(std::string_view path, bool* error) {
    ErrorFlag flag(error);
    try {
        stdfs::file_status status;
        if (queryStatus(path, status)) return stdfs::exists(status);
    } catch (...) {
    }
    flag.fail();
    return false;
}

bool isDirectory(std::string_view path, bool* error) {
    ErrorFlag flag(error);
    try {
        stdfs::file_status status;
        if (queryStatus(path, status)) return stdfs::is_directory(status);
    } catch (...) {
    }
    flag.fail();
    return false;
}

bool isRegularFile(std::string_view path, bool* error) {
    ErrorFlag flag(error);
    try {
        stdfs::file_status status;
        if (queryStatus(path, status)) return stdfs::is_regular_file(status);
    } catch (...) {
    }
    flag.fail();
    return false;
}

bool isEmpty(std::string_view path, bool* error) {
    return guarded(error, false, [&](std::error_code& ec) { return stdfs::is_empty(toPath(path), ec); });
}

u64 fileSize(std::string_view path, bool* error) {
    return guarded(error, u64{0}, [&](std::error_code& ec) {
        return static_cast<u64>(stdfs::file_size(toPath(path), ec));
    });
}

bool createDirectory(std::string_view path, bool* error) {
    return guarded(error, false, [&](std::error_code& ec) {
        stdfs::create_directory(toPath(path), ec);
        return true;
    });
}

bool createDirectories(std::string_view path, bool* error) {
    return guarded(error, false, [&](std::error_code& ec) {
        stdfs::create_directories(toPath(path), ec);
        return true;
    });
}

bool rename(std::string_view from, std::string_view to, bool* error) {
    return guarded(error, false, [&](std::error_code& ec) {
        stdfs::rename(toPath(from), toPath(to), ec);
        return true;
    });
}

bool copyFile(std::string_view from, std::string_view to, bool* error) {
    return guarded(error, false, [&](std::error_code& ec) {
        return stdfs::copy_file(toPath(from), toPath(to), ec);
    });
}

bool removeFile(std::string_view path, bool* error) {
    return guarded(error, false, [&](std::error_code& ec) {
        stdfs::path p = toPath(path);
        if (!stdfs::is_regular_file(stdfs::status(p, ec)) || ec) {
            if (!ec) ec = std::make_error_code(std::errc::invalid_argument);
            return false;
        }
        return stdfs::remove(p, ec);
    });
}

bool removeDirectory(std::string_view path, bool* error) {
    return guarded(error, false, [&](std::error_code& ec) {
        stdfs::path p = toPath(path);
        if (!stdfs::is_directory(stdfs::status(p, ec)) || ec) {
            if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
            return false;
        }
        // remove() calls rmdir here, which refuses a directory that is not empty.
        return stdfs::remove(p, ec);
    });
}

bool removeAll(std::string_view path, bool* error) {
    return guarded(error, false, [&](std::error_code& ec) {
        stdfs::path p = toPath(path);
        // The link itself counts, so a dangling link can be removed as well.
        if (!stdfs::exists(stdfs::symlink_status(p, ec)) || ec) {
            if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
            return false;
        }
        stdfs::remove_all(p, ec);
        return true;
    });
}

std::string relative(std::string_view path, std::string_view base, bool* error) {
    return guarded(error, std::string{}, [&](std::error_code& ec) {
        return normalized(stdfs::relative(toPath(path), toPath(base), ec));
    });
}

std::string relativeToCurrentPath(std::string_view path, bool* error) {
    return guarded(error, std::string{}, [&](std::error_code& ec) {
        return normalized(stdfs::relative(toPath(path), ec));
    });
}

std::string absolute(std::string_view path, bool* error) {
    return guarded(error, std::string{}, [&](std::error_code& ec) {
        return normalized(stdfs::absolute(toPath(path), ec));
    });
}

std::string canonical(std::string_view path, bool* error) {
    return guarded(error, std::string{}, [&](std::error_code& ec) {
        return normalized(stdfs::canonical(toPath(path), ec));
    });
}

Optional<i64> lastWriteTime(std::string_view path) {
    auto time = stdfs::last_write_time(toPath(path));
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
    return static_cast<i64>(nanoseconds.count() / 1'000'000'000);
}

std::string parentDirectory(std::string_view path) { return toPath(path).parent_path().native(); }

std::string lexicallyNormal(std::string_view path) { return normalized(toPath(path).lexically_normal()); }

std::string errorText() {
    int code = errno;
    char buffer[256];
    // The GNU strerror_r returns a pointer that may or may not be the buffer.
    return std::string(strerror_r(code, buffer, sizeof buffer));
}

}  // namespace fs
