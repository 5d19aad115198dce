#pragma once
// The value forms inside tagging documents: vectors and colours as "%g %g" and "%g %g %g" (read
// back by scanning floats the same way), uuid texts, and floats that must fit a 32-bit float.

#include <string>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/uuid.h"

namespace ojson {
class Number;
class Object;
class Value;
}  // namespace ojson

namespace tagging_data {

std::string formatVec2(const GenericVec::Vec2<float>& v);
std::string formatVec3(const GenericVec::Vec3<float>& v);
// False unless every component was found.
bool scanVec2(std::string_view text, GenericVec::Vec2<float>& out);
bool scanVec3(std::string_view text, GenericVec::Vec3<float>& out);
// scanVec2 that also refuses "nan" and "inf": a location point from a file must be drawable.
bool scanFiniteVec2(std::string_view text, GenericVec::Vec2<float>& out);

// A text value that parses as a uuid (`legacy`: with the version marks repaired first).
bool readUuidText(const ojson::Value& value, bool legacy, Uuid& out);
bool readUuidMember(const ojson::Object& object, std::string_view key, Uuid& out);
// False for a missing number and for one that is not finite or outside the float range (whose
// conversion is undefined, and whose infinity has no JSON form).
bool readFiniteFloat(const ojson::Number* number, float& out);

}  // namespace tagging_data
