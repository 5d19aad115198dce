#pragma once
// Constants of this build that the update service sees: the program version, the channel the
// build was made for and the platform name of its downloads.

#include <string_view>

#include "util/build_version.h"

namespace updater {

inline constexpr int kVersionMajor = build_version::Major;
inline constexpr int kVersionMinor = build_version::Minor;
inline constexpr int kVersionPatch = build_version::Patch;
// Printed before the version numbers ("{}{}.{}.{}").
inline constexpr std::string_view kVersionPrefix = "";
inline constexpr std::string_view kBuildChannel = "release";
inline constexpr std::string_view kPlatformName = "linux_x64";

// The commit the build was made from (set by the build; "unknown" outside a git checkout).
std::string_view commitId();

}  // namespace updater
