#include "categories/catalog/catalog_layout_contracts.h"

#include "gui/layout/layout_contract.h"

namespace category {

void registerCatalogLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add({CatalogLayout, {{"tabs", gui::WidgetType::Tabs}, {"list_parent", gui::WidgetType::Empty}}});
}

}  // namespace category
