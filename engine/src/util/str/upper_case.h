#pragma once
// The upper-case mapping behind str::toUpper (the table of util/str/utf8_case.h).

#include <cstddef>

namespace str {

// The upper-case partner of a Latin, Greek or Cyrillic lower-case letter; every other code point
// maps to itself. Mapped code points keep their UTF-8 length.
char32_t upperCaseCodePoint(char32_t codePoint);

// Upper-cases UTF-8 text in place, code point by code point. Continuation bytes are not checked;
// a NUL byte or a sequence cut off by the end stops the walk. The byte length never changes.
void upperCaseInPlace(char* text, std::size_t size);

}  // namespace str
