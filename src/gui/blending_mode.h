#pragma once
// The blending modes that the image widget, layout values and the drawing visuals share.

#include <optional>
#include <string_view>

#include "util/types.h"

namespace visual {

enum class BlendingMode : u32 { Normal = 0, Addition = 1 };

// "normal", "addition", or the empty text for any other value.
std::string_view blendingModeName(BlendingMode mode);
// Exactly "normal" or "addition"; none for any other text.
std::optional<BlendingMode> blendingModeFromName(std::string_view name);

}  // namespace visual
