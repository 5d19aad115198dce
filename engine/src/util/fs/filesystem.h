#pragma once
// File-system queries and operations that never throw.
//
// Every wrapper takes an optional error flag last: it is cleared on entry and set when the
// operation failed, in which case the result is false, 0 or an empty text. Nothing is logged.
// The operations that change the file system also return true on success, so callers without a
// flag can still tell.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"

namespace fs {

// Status queries follow symbolic links. A missing path is an ordinary false, not a failure.
bool exists(std::string_view path, bool* error = nullptr);
bool isDirectory(std::string_view path, bool* error = nullptr);
bool isRegularFile(std::string_view path, bool* error = nullptr);

// True for an empty directory or a file of size 0; a missing path is a failure.
bool isEmpty(std::string_view path, bool* error = nullptr);
u64 fileSize(std::string_view path, bool* error = nullptr);

// An existing directory is no failure.
bool createDirectory(std::string_view path, bool* error = nullptr);
bool createDirectories(std::string_view path, bool* error = nullptr);

// Replaces an existing file at `to`.
bool rename(std::string_view from, std::string_view to, bool* error = nullptr);
// Fails, leaving it untouched, when `to` exists already.
bool copyFile(std::string_view from, std::string_view to, bool* error = nullptr);

// Removes the path only when it is a regular file (links followed for the check).
bool removeFile(std::string_view path, bool* error = nullptr);
// Removes the path only when it is an empty directory.
bool removeDirectory(std::string_view path, bool* error = nullptr);
// Removes the path with everything below it; a missing path is a failure.
bool removeAll(std::string_view path, bool* error = nullptr);

// Path forms, all normalised with normalizePath.
// Relative form of path against base, both made weakly canonical first.
std::string relative(std::string_view path, std::string_view base, bool* error = nullptr);
std::string relativeToCurrentPath(std::string_view path, bool* error = nullptr);
// The current directory prefixed to a relative path; nothing resolved.
std::string absolute(std::string_view path, bool* error = nullptr);
// Links, "." and ".." resolved; the path must exist.
std::string canonical(std::string_view path, bool* error = nullptr);

// Whole seconds of the last modification on the file-time clock. Only meaningful compared with
// each other. Throws std::filesystem::filesystem_error on failure.
Optional<i64> lastWriteTime(std::string_view path);

// The standard library's parent path, not normalised ("name.txt" gives "", "/" gives "/").
std::string parentDirectory(std::string_view path);

// The standard library's lexically normal form, then normalizePath.
std::string lexicallyNormal(std::string_view path);

// The system's message for the calling thread's current errno; call it right after the failure.
std::string errorText();

}  // namespace fs
