#pragma once
// Document-level entry points of the JSON text form.

#include <cstddef>
#include <string>
#include <string_view>

#include "util/json/value.h"
#include "util/types.h"

namespace ojson {

// Parses a document whose root is an object or an array. Null when the text is empty, starts
// with anything else, or is malformed (the error text stays the thread's last error text).
// Text after the root value is not examined.
ValuePtr parse(std::string_view text);
ValuePtr parse(const char* text, std::size_t length);
Shared<Value> parseShared(std::string_view text);
Shared<Value> parseShared(const char* text, std::size_t length);

// A line feed and `depth` tabs in the pretty form, nothing in the compact form.
std::string indent(bool pretty, unsigned depth);

}  // namespace ojson
