#pragma once
// The layout of the colour strip's settings and the widgets the strip fetches from it.

#include <string_view>

namespace gui {
struct LayoutContract;
}

namespace assembling {

inline constexpr std::string_view StripColorLayout = "layouts/category/assembling/strip_settings_color.xml";

gui::LayoutContract stripColorLayoutContract();

}  // namespace assembling
