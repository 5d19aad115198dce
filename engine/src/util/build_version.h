#pragma once
// The program's version numbers, for the engine's own uses (the comment written into rendered
// media) and for the updater's build information, which reads them from here.

namespace build_version {

inline constexpr int Major = 1;
inline constexpr int Minor = 11;
inline constexpr int Patch = 26;

}  // namespace build_version
