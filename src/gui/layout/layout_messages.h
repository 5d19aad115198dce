#pragma once
// The loader's warnings. Layout problems are not errors: each is logged at warn level and
// loading goes on with the next attribute or element.

#include <string_view>

namespace gui {

// "Invalid attribute/value/cell \"{}\" in \"{}\"": a value that does not parse (the value, then
// the attribute name), or a child element an element does not accept (the child's name, then
// where it stood).
void warnInvalidValue(std::string_view value, std::string_view where);
// "Unknown attribute \"{}\" (value \"{}\")".
void warnUnknownAttribute(std::string_view name, std::string_view value);
// "Unknown element name \"{}\"".
void warnUnknownElement(std::string_view name);
// "ID {} is already defined".
void warnDuplicateId(std::string_view id);
// "Cannot find texture {}".
void warnMissingTexture(std::string_view path);

}  // namespace gui
