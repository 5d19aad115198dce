#include "util/json/oju2.h"

#include <fmt/format.h>

#include "util/error.h"
#include "util/json/array.h"

namespace oju2 {

void throwInvalidElementType(std::string_view valueText, std::string_view typeName) {
    throwErrorText("Invalid element type: '{}' for type '{}'", valueText, typeName);
}

void readFloat(float& out, const ojson::Value& value) {
    const ojson::Number* number = value.asNumber();
    if (!number) throwInvalidElementType(value.write(false, 0), FloatTypeName);
    out = static_cast<float>(number->toDouble());
}

bool readOptionalFloat(const ojson::Object& object, std::string_view key, float& out) {
    const ojson::Value* value = object.find(key);
    if (!value) return false;
    try {
        readFloat(out, *value);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

bool readVec3Array(Vec3f& out, const ojson::Value& value) {
    const ojson::Array* array = value.asArray();
    if (!array) return false;
    const auto& elements = array->payload();
    if (elements.size() != 3) throwRuntimeError("Expected 3 elements in Vec3");
    Vec3f read;
    float* fields[] = {&read.x, &read.y, &read.z};
    for (int i = 0; i < 3; ++i) {
        if (!elements[i]) throwInvalidElementType("null", FloatTypeName);
        readFloat(*fields[i], *elements[i]);
    }
    out = read;
    return true;
}

uniqptr<ojson::Number> makeFloat(float value) {
    auto number = std::make_unique<ojson::Number>();
    number->setFloat(value);
    return number;
}

uniqptr<ojson::String> makeVec3Text(Vec3f value) {
    return std::make_unique<ojson::String>(fmt::format("{:f} {:f} {:f}", value.x, value.y, value.z));
}

}  // namespace oju2
