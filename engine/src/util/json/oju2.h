#pragma once
// JSON bindings of single floats and 3-vectors shared by the camera pose, the tracking data and the
// 3D models: numbers read as float, 3-vectors as an array of three numbers or as the text
// "x y z" with six decimals. The readers raise on a value of the wrong kind; callers that want a
// plain yes or no catch it.

#include <string_view>

#include "util/json/object.h"
#include "util/json/value.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

namespace oju2 {

// The type names that read errors carry.
inline constexpr std::string_view FloatTypeName = "oju2::Ref<float>";
inline constexpr std::string_view Vec3TypeName = "oju2::Ref<GenericVec::Vec3<float> >";

// Raises "Invalid element type: '<value text>' for type '<type name>'".
[[noreturn]] void throwInvalidElementType(std::string_view valueText, std::string_view typeName);

// A number (integer or floating) narrowed to float; any other kind raises the invalid element
// type error with the value's compact JSON text.
void readFloat(float& out, const ojson::Value& value);

// False when the key is missing or holds another kind than a number; else stores and is true.
bool readOptionalFloat(const ojson::Object& object, std::string_view key, float& out);

// False, without error, when the value is not an array; raises "Expected 3 elements in Vec3" for
// an array of another length, and the invalid element type error for an element that is not a
// number. `out` is written only when all three elements are numbers.
bool readVec3Array(Vec3f& out, const ojson::Value& value);

// A floating number value.
uniqptr<ojson::Number> makeFloat(float value);
// The string value "x y z", each printed like printf's "%f" (fixed point, six decimals).
uniqptr<ojson::String> makeVec3Text(Vec3f value);

}  // namespace oju2
