#include "gui/color_text.h"

#include <algorithm>

#include "gui/number_text.h"
#include "gui/root.h"

namespace gui {

namespace {

Optional<Vec4f> colorFromNumbers(std::string_view text) {
    const std::vector<std::string_view> words = splitWords(text);
    if (words.size() < 3 || words.size() > 4) return std::nullopt;
    float components[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::optional<float> value = readFloat(words[i]);
        if (!value) return std::nullopt;
        components[i] = std::clamp(*value, 0.0f, 1.0f);
    }
    return Vec4f{components[0], components[1], components[2], components[3]};
}

}  // namespace

Optional<Vec4f> colorFromText(const Root* root, std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '~') {
        if (!root) return std::nullopt;
        Vec4f color;
        if (!root->findColor(text.substr(1), color)) return std::nullopt;
        return color;
    }
    if (text.front() == '#') return Color::fromHex(text.substr(1));
    return colorFromNumbers(text);
}

}  // namespace gui

namespace Color {

Optional<Vec4f> fromText(std::string_view text) { return gui::colorFromText(nullptr, text); }

Optional<Vec3f> rgbFromText(std::string_view text) {
    const Optional<Vec4f> color = fromText(text);
    if (!color) return std::nullopt;
    return Vec3f{color->x, color->y, color->z};
}

}  // namespace Color
