#include "gui/color_text.h"

#include "gui/root.h"

namespace gui {

Optional<Vec4f> colorFromText(const Root* root, std::string_view text) {
    if (!text.empty() && text.front() == '~') {
        if (!root) return std::nullopt;
        Vec4f color;
        if (!root->findColor(text.substr(1), color)) return std::nullopt;
        return color;
    }
    return Color::fromText(text);
}

}  // namespace gui
