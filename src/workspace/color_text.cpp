#include "workspace/color_text.h"

#include "util/str/vector_text.h"

namespace workspace {

void scanColorText(std::string_view text, ColorRgb& color) {
    float* fields[] = {&color[0], &color[1], &color[2]};
    str::detail::scanFloatFields(text, fields, 3);
}

std::string formatColorText(const ColorRgb& color) { return str::detail::formatFloatFields(color.data(), 3); }

}  // namespace workspace
