#pragma once
// Typed reads of the pitch documents' members with the error texts their callers match:
// "Invalid element type: '{}' for type '{}'" for a value of the wrong kind and "Missing required
// key: " for an absent one.

#include <string>
#include <string_view>

#include "visual/pitch/flat_set.h"

namespace ojson {
class Object;
class Value;
}  // namespace ojson

namespace visual {

// Raises "Invalid element type: '<value's JSON text>' for type '<typeName>'".
[[noreturn]] void throwInvalidElementType(const ojson::Value& value, std::string_view typeName);

// The required number under the key as a float; raises "Missing required key: <key>" or the
// invalid element type error for "oju2::Ref<float>".
float requiredFloat(const ojson::Object& object, std::string_view key);

// A string member copied into `out`: true. Absent or of another kind: false, `out` unchanged.
bool readOptionalString(const ojson::Object& object, std::string_view key, std::string& out);

// The array under the key as a float set: every element must be a number; the set is then
// replaced by the values in order, duplicates dropped. Anything else (absent, not an array, an
// element that is not a number) leaves the set unchanged.
void readFloatSet(const ojson::Object& object, std::string_view key, FlatSet<float>& set);
// Stores the values in order as a number array under the key, replacing any previous value.
void writeFloatSet(ojson::Object& object, std::string_view key, const FlatSet<float>& set);

}  // namespace visual
