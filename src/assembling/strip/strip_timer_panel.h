#pragma once
// The layouts of the timer strip's settings and banner, and the widgets the strip fetches.

#include <string_view>

namespace gui {
struct LayoutContract;
}

namespace assembling {

inline constexpr std::string_view StripTimerLayout = "layouts/category/assembling/strip_settings_timer.xml";

gui::LayoutContract stripTimerLayoutContract();

}  // namespace assembling
