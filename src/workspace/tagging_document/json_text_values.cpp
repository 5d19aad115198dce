#include "workspace/tagging_document/json_text_values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "util/json/json.h"

namespace tagging_data {

namespace {

// Skips blanks, then one number as "%g" writes it (a leading '+' allowed, as sscanf does).
bool scanFloat(std::string_view& text, float& out) {
    const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc{}) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

std::string formatVec2(const GenericVec::Vec2<float>& v) { return fmt::format("{:g} {:g}", v.x, v.y); }

std::string formatVec3(const GenericVec::Vec3<float>& v) { return fmt::format("{:g} {:g} {:g}", v.x, v.y, v.z); }

bool scanVec2(std::string_view text, GenericVec::Vec2<float>& out) {
    GenericVec::Vec2<float> v;
    if (!scanFloat(text, v.x) || !scanFloat(text, v.y)) return false;
    out = v;
    return true;
}

bool scanVec3(std::string_view text, GenericVec::Vec3<float>& out) {
    GenericVec::Vec3<float> v;
    if (!scanFloat(text, v.x) || !scanFloat(text, v.y) || !scanFloat(text, v.z)) return false;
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
