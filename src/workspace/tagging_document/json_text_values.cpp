#include "workspace/tagging_document/json_text_values.h"

#include <charconv>

#include <fmt/format.h>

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

}  // namespace tagging_data
