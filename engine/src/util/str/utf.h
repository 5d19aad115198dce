#pragma once
// Conversions between UTF-8, UTF-16 and UTF-32, decoding of imported text files by their
// byte-order mark, and the shortened list text of selected names.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"

namespace str {

// Validating conversions. Any invalid input (bad or cut-off sequence, overlong form, surrogate,
// value above U+10FFFF, unpaired UTF-16 surrogate) gives an empty result; nothing is thrown.
// A caller that must tell an empty text from a failed one checks the input's emptiness itself.
std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(std::u32string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// Appends the code points of `text` to `out`. Invalid UTF-8 raises the UTF library's exception
// (derived from std::exception); code points appended before the fault stay.
void appendUtf8(std::u32string& out, std::string_view text);

// Decodes the bytes of an imported file into UTF-8 by its byte-order mark: UTF-8 with or without
// a mark, and UTF-16 little-endian with a mark or detected by a zero second byte. Unsupported
// encodings (UTF-16 big-endian, UTF-32) and texts under 5 bytes give no value; a UTF-16 text that
// fails to convert gives the empty text.
Optional<std::string> decodeText(const void* data, std::size_t size);

// The items joined with ", "; when that holds more than `maxChars` characters (0: no limit), the
// first `maxChars` characters followed by "(...)". Invalid UTF-8 raises the UTF library's exception.
std::string shortenList(const std::vector<std::string_view>& items, u32 maxChars);
std::string shortenList(const std::vector<std::string>& items, u32 maxChars);

}  // namespace str
