#include "categories/cloud/cloud_layout_contracts.h"

#include "gui/layout/layout_contract.h"

namespace categories::cloud {

void registerCloudLayoutContracts(gui::LayoutContracts& contracts) {
    using gui::WidgetType;
    contracts.add(
        {CloudLoginLayout,
         {{"eb_token", WidgetType::EditBox}, {"but_login", WidgetType::Button}, {"text_status", WidgetType::Text}}});
    contracts.add({CloudDashboardLayout, {{"text_welcome", WidgetType::Text}, {"but_logout", WidgetType::Button}}});
}

}  // namespace categories::cloud
