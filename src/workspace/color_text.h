#pragma once
// The colour column of tags, tag groups and labels: red, green and blue as one "%g %g %g" text.

#include <array>
#include <string>
#include <string_view>

namespace workspace {

using ColorRgb = std::array<float, 3>;

// Stores the numbers the text gives, in order, as far as they were read; the rest stay.
void scanColorText(std::string_view text, ColorRgb& color);
std::string formatColorText(const ColorRgb& color);

}  // namespace workspace
