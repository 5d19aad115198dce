#pragma once
// Horizontal alignment of text lines, and its names in stored documents.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"

enum class TextAlign : u8 { Left = 0, Center = 1, Right = 2 };

// "left", "center" or "right"; empty for any other value.
std::string_view textAlignToName(TextAlign align);
// Exactly "left", "center" or "right" (case matters); none for anything else.
Optional<TextAlign> textAlignParse(std::string_view name);
