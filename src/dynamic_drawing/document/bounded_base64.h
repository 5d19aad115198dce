#pragma once
// Base64 text from a drawing's JSON (names, group names) decoded with a bound: documents travel
// between workspaces, and a name is never longer than this. Too long or invalid text gives the
// empty string.

#include <string>

namespace dynamic_drawing {

inline constexpr std::size_t kMaxEncodedNameLength = 64 * 1024;

std::string decodeBoundedBase64(const std::string& text);

}  // namespace dynamic_drawing
