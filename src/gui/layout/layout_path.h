#pragma once
// Paths of layout files in the resource archive.

#include <string>
#include <string_view>

namespace gui {

// The path of an included file: `src` relative to the directory of the including file. A file
// outside any directory (or parsed from text) includes `src` as it is.
std::string includedLayoutPath(std::string_view includingPath, std::string_view src);

// The path with "." segments, empty segments and "dir/.." pairs taken out, for telling whether two
// paths name the same file.
std::string normaliseLayoutPath(std::string_view path);

}  // namespace gui
