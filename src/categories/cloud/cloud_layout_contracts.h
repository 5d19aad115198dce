#pragma once
// The cloud cards' layouts and the widgets (id and kind) the cards fetch from them.

namespace gui {
class LayoutContracts;
}

namespace categories::cloud {

inline constexpr const char* CloudLoginLayout = "layouts/card/cloud/login.xml";
inline constexpr const char* CloudDashboardLayout = "layouts/card/cloud/dashboard.xml";

void registerCloudLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace categories::cloud
