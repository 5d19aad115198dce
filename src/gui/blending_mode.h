#pragma once
// The blending modes that the image widget, layout values and the drawing visuals share.

#include <optional>
#include <string_view>

#include "util/types.h"

namespace visual {

enum class BlendingMode : u32 { Normal = 0, Addition = 1 };

// Exactly "normal" or "addition"; none for any other text.
std::optional<BlendingMode> blendingModeFromName(std::string_view name);

}  // namespace visual
