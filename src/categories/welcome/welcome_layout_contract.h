#pragma once
// The welcome screen's layout and the widgets (id and kind) it fetches from it.

namespace gui {
class LayoutContracts;
}

namespace category {

inline constexpr const char* WelcomeLayoutDirectory = "layouts/category/welcome";
inline constexpr const char* WelcomeLayoutFile = "welcome.xml";

void registerWelcomeLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace category
