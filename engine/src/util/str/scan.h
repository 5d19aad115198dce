#pragma once
// scanf over a text view that need not end in a NUL byte.

#include <string_view>

namespace str {

// Runs vsscanf with `format` on a NUL-terminated copy of `text` and returns its result: the count
// of assigned fields, or -1 when the text ends before the first conversion. Conversions always
// follow the "C" locale, whatever locale the program or a library has set. Views under 4096 bytes
// are copied on the stack; when the heap copy of a longer one cannot be allocated the result is 0.
int scan(std::string_view text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

}  // namespace str
