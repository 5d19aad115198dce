#pragma once
// The strip kinds of a montage and their JSON type names.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"

namespace assembling {

enum class StripType : i32 { media = 0, text = 1, color = 2, timer = 3 };

// "media", "text", "color" or "timer"; empty for any other value.
std::string_view stripTypeName(StripType type);
// The four names exactly (case-sensitive); nothing for any other text.
Optional<StripType> stripTypeFromName(std::string_view name);

}  // namespace assembling
