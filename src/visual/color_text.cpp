#include "visual/color_text.h"

#include <charconv>
#include <cstdlib>

#include "util/str/vector_text.h"

namespace visual {

bool readColorText(std::string_view text, ObservableColor& color) {
    Vec3f parsed = color.value;
    if (!str::scanFloats(text, parsed)) return false;
    color.set(parsed);
    return true;
}

std::string colorText(Vec3f color) { return str::formatFloats(color); }

double shortestDouble(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    std::from_chars(buffer, result.ptr, out);
    return out;
}

}  // namespace visual
