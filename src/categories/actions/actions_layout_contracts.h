#pragma once
// The layout of the actions category, with the widgets (id and kind) its screen fetches.

namespace gui {
class LayoutContracts;
}

namespace category {

inline constexpr const char* ActionsLayout = "layouts/category/actions.xml";

void registerActionsLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace category
