#include "visual/pitch/json_members.h"

#include <vector>

#include "util/error.h"
#include "util/json/json.h"
#include "util/json/oju2.h"

namespace visual {

void throwInvalidElementType(const ojson::Value& value, std::string_view typeName) {
    oju2::throwInvalidElementType(value.write(), typeName);
}

float requiredFloat(const ojson::Object& object, std::string_view key) {
    const ojson::Value* value = object.find(key);
    if (!value) throwErrorText("Missing required key: {}", key);
    float number = 0.0f;
    oju2::readFloat(number, *value);
    return number;
}

bool readOptionalString(const ojson::Object& object, std::string_view key, std::string& out) {
    const ojson::String* text = object.tryGetString(key);
    if (!text) return false;
    out = text->payload();
    return true;
}

void readFloatSet(const ojson::Object& object, std::string_view key, FlatSet<float>& set) {
    const ojson::Array* array = object.tryGetArray(key);
    if (!array) return;
    std::vector<float> values;
    values.reserve(array->payload().size());
    for (const ojson::ValuePtr& element : array->payload()) {
        const ojson::Number* number = element ? element->asNumber() : nullptr;
        if (!number) return;
        values.push_back(static_cast<float>(number->toDouble()));
    }
    set.clear();
    for (float value : values) set.insert(value);
}

void writeFloatSet(ojson::Object& object, std::string_view key, const FlatSet<float>& set) {
    auto array = std::make_unique<ojson::Array>();
    for (float value : set) array->addNumber().setFloat(value);
    object.set(key, std::move(array));
}

}  // namespace visual
