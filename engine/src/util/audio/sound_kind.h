#pragma once
// The built-in interface sounds and the archive files that hold them.

#include <string>

#include "util/types.h"

enum class SoundKind : u32 {
    startup = 0,
    error = 1,
    warning = 2,
    notification = 3,
    success = 4,
    renderFinished = 5,
};

// The archive path of a sound: "sounds/" and its file name. `startup` has four variants; its
// file is "startup{startupVariant % 4}.opus". A value outside the table gives an empty path.
std::string soundArchivePath(SoundKind kind, u32 startupVariant);
