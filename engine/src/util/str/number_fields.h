#pragma once
// Locale-independent readers of single scanf number fields. They accept exactly what glibc's
// sscanf accepts for "%g" and "%u" in the "C" locale, and leave the position where sscanf would.

#include <cstddef>
#include <string_view>

namespace str {

// The white space that scanf skips in the "C" locale.
constexpr bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads one "%g" field into a float starting at `pos` (leading white space skipped). On success
// stores the value, moves `pos` past the consumed characters and returns true. On failure `value`
// is untouched and `pos` is unspecified. A NUL byte ends the text, as it ends a C string.
bool readFloatField(std::string_view text, std::size_t& pos, float& value);

// Reads one "%u" field: an optional sign and decimal digits, converted like strtoul (overflow
// gives the largest value, a minus sign negates modulo 2^64) and cut to 32 bits.
bool readUintField(std::string_view text, std::size_t& pos, unsigned& value);

}  // namespace str
