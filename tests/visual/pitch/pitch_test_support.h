#pragma once
// Shared helpers of the pitch library's tests.

#include <string_view>

#include "util/json/json.h"

namespace pitch_test {

inline ojson::ValuePtr parsed(std::string_view text) { return ojson::parse(text); }

// A parsed JSON object (the text must hold one), usable where an object is read.
struct JsonObject {
    ojson::ValuePtr root;
    operator const ojson::Object&() const { return root->castObject(); }
};
inline JsonObject parseObject(std::string_view text) { return {ojson::parse(text)}; }

}  // namespace pitch_test
