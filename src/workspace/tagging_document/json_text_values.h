#pragma once
// The text forms of vectors and colours inside tagging documents: "%g %g" and "%g %g %g",
// read back by scanning floats the same way.

#include <string>
#include <string_view>

#include "util/math/generic_vec.h"

namespace tagging_data {

std::string formatVec2(const GenericVec::Vec2<float>& v);
std::string formatVec3(const GenericVec::Vec3<float>& v);
// False unless every component was found.
bool scanVec2(std::string_view text, GenericVec::Vec2<float>& out);
bool scanVec3(std::string_view text, GenericVec::Vec3<float>& out);

}  // namespace tagging_data
