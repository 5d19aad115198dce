#pragma once
// Stateless helpers on UTF-8 byte strings: trimming, number parsing, upper-casing, white-space
// clean-up, splitting, joining and replacing.

#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"

namespace str {

// Without leading and trailing white space (space, \t, \n, \v, \f, \r; never bytes >= 0x80).
// A text of only white space gives an empty view at its start.
std::string_view trimView(std::string_view text);
std::string trim(std::string_view text);

// Decimal integer: an optional leading minus, then digits; what follows the digits is ignored.
// No plus sign, no white space, nothing outside the 32-bit range.
Optional<int> parseInt(std::string_view text);

// A "%g" float: leading white space skipped, trailing text ignored; exponents, infinities,
// not-a-number and hexadecimal floats accepted. Independent of the program's locale.
Optional<float> parseFloat(std::string_view text);

// Upper-cases Latin, Greek and Cyrillic letters code point by code point without changing the
// byte length. Stops at a NUL byte or at a sequence cut off by the end of the text.
std::string toUpper(std::string_view text);

// Removes tabs, line feeds and carriage returns, then shortens every run of spaces to one space.
std::string collapseSpaces(std::string text);

// Pieces between delimiters, empty ones included; a delimiter at the very end adds no empty
// last piece and an empty text gives no pieces.
std::vector<std::string> split(std::string_view text, char delimiter);

// The items joined with ", ".
std::string join(const std::vector<std::string>& items);

// Replaces every occurrence of `pattern`, searching on after each inserted replacement.
// An empty pattern leaves the text unchanged.
std::string replaceAll(std::string text, std::string_view pattern, std::string_view replacement);

}  // namespace str
