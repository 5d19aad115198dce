#pragma once
// Cutting UTF-8 text to a byte budget without splitting a code point.

#include <algorithm>
#include <cstddef>
#include <string_view>

// The length of the longest prefix of text that fits in maxBytes and does not end inside a
// multi-byte sequence (a sequence left incomplete at the end of the text is left out as well).
// Invalid bytes are counted as single characters.
std::size_t utf8PrefixLength(std::string_view text, std::size_t maxBytes);
