#include "workspace/tagging_document/json_text_values.h"

#include <cmath>
#include <limits>

#include "util/json/json.h"
#include "util/str/vector_text.h"

namespace tagging_data {

std::string formatVec2(const GenericVec::Vec2<float>& v) { return str::formatFloats(v); }

std::string formatVec3(const GenericVec::Vec3<float>& v) { return str::formatFloats(v); }

bool scanVec2(std::string_view text, GenericVec::Vec2<float>& out) {
    GenericVec::Vec2<float> v;
    if (!str::scanFloats(text, v)) return false;
    out = v;
    return true;
}

bool scanFiniteVec2(std::string_view text, GenericVec::Vec2<float>& out) {
    GenericVec::Vec2<float> v;
    if (!str::scanFloats(text, v) || !std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    out = v;
    return true;
}

bool scanVec3(std::string_view text, GenericVec::Vec3<float>& out) {
    GenericVec::Vec3<float> v;
    if (!str::scanFloats(text, v)) return false;
    out = v;
    return true;
}

bool readUuidText(const ojson::Value& value, bool legacy, Uuid& out) {
    const ojson::String* text = value.asString();
    if (!text) return false;
    return legacy ? Uuid::parseLegacy(text->payload(), out) : Uuid::parse(text->payload(), out);
}

bool readUuidMember(const ojson::Object& object, std::string_view key, Uuid& out) {
    const ojson::String* text = object.tryGetString(key);
    return text && Uuid::parse(text->payload(), out);
}

bool readFiniteFloat(const ojson::Number* number, float& out) {
    if (!number) return false;
    const double value = number->toDouble();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace tagging_data
