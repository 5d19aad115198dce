#include "visual/pitch/point_list.h"

#include <charconv>

#include <fmt/format.h>

#include "util/json/json.h"

namespace visual {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// As scanf's "%g": blanks skipped, then the longest number at the front of the text. Written
// with from_chars so that no locale can change what a document means.
bool scanFloat(std::string_view& text, float& out) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

void writePoints(ojson::Array& array, const GenericVec::Vec2<float>* points, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        // "{:g}" is printf's "%g": six significant digits, exponent below 1e-4 and from 1e6.
        array.addString().set(
            fmt::format("{:g} {:g}", static_cast<double>(points[i].x), static_cast<double>(points[i].y)));
    }
}

std::vector<GenericVec::Vec2<float>> readPoints(const ojson::Array* array) {
    std::vector<GenericVec::Vec2<float>> points;
    if (!array) return points;
    for (const ojson::ValuePtr& element : array->payload()) {
        const ojson::String* text = element ? element->asString() : nullptr;
        if (!text) continue;
        std::string_view rest = text->payload();
        float x = 0.0f;
        float y = 0.0f;
        if (scanFloat(rest, x) && scanFloat(rest, y)) points.push_back({x, y});
    }
    return points;
}

}  // namespace visual
