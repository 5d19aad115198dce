#pragma once
// Pure text operations on path texts. They never touch the disk and never fail.
//
// The separator is "/". A backslash counts as a separator only to normalizePath. Extensions are
// handled without their dot and keep their case.

#include <string>
#include <string_view>

namespace fs {

// Forward slashes, no doubled separators, no trailing separator. Everything up to and including
// the first "://" (a URL scheme) is kept unchanged. "." and ".." are not resolved.
std::string normalizePath(std::string_view path);

// A text usable as one file name: path and shell-unfriendly characters replaced, white space
// trimmed at both ends.
std::string sanitizeFileName(std::string_view name);

// The path with ".ext" appended, unless its file name already ends in that extension (compared
// without regard to ASCII case). Only the last path component is looked at, so a dot in a
// directory name never cuts the path.
std::string ensureExtension(std::string_view path, std::string_view ext);

// The text before the last "/"; the whole path when it holds none.
std::string_view parentPath(std::string_view path);

// The text after the last "/" (the whole path when it holds none). Without keepExtension the part
// from the name's last "." on is cut off.
std::string_view fileName(std::string_view path, bool keepExtension);

// The text after the last "." of the file name; empty when the name holds no ".".
std::string_view extension(std::string_view path);

}  // namespace fs
