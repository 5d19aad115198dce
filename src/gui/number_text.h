#pragma once
// Strict, locale-independent reading of the numbers in attribute values: a number is the whole
// text (blanks around it allowed), finite, and an unsigned one has no sign.

#include <optional>
#include <string_view>
#include <vector>

#include "util/types.h"

namespace gui {

// A finite float: an optional sign, digits with an optional fraction and exponent.
std::optional<float> readFloat(std::string_view text);
// Decimal digits with an optional "+", within 32 bits.
std::optional<u32> readUnsigned(std::string_view text);
// The words of the text, split at runs of blanks (space, tab, line breaks).
std::vector<std::string_view> splitWords(std::string_view text);
// The text without leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

}  // namespace gui
