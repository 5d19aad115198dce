#pragma once
// Parsing a JSON text that must hold an object (HTTP replies, settings, media metadata).

#include <memory>
#include <string_view>

#include "util/json/object.h"

namespace ojson {

// The parsed object; null when the text is not valid JSON or its root is not an object.
std::unique_ptr<Object> parseObject(std::string_view text);

}  // namespace ojson
