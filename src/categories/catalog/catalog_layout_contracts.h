#pragma once
// The catalog's layout and the widgets (id and kind) its screen fetches.

namespace gui {
class LayoutContracts;
}

namespace category {

inline constexpr const char* CatalogLayout = "layouts/category/catalog.xml";

void registerCatalogLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace category
