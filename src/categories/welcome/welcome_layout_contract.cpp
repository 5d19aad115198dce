#include "categories/welcome/welcome_layout_contract.h"

#include <fmt/format.h>

#include "gui/layout/layout_contract.h"

namespace category {

void registerWelcomeLayoutContracts(gui::LayoutContracts& contracts) {
    using gui::WidgetType;
    contracts.add({fmt::format("{}/{}", WelcomeLayoutDirectory, WelcomeLayoutFile),
                   {{"logo", WidgetType::Empty},
                    {"text_welcome", WidgetType::Text},
                    {"button_new_workspace", WidgetType::Button},
                    {"button_open_workspace", WidgetType::Button},
                    {"button_open_dir", WidgetType::Button},
                    {"flow_last_opened_workspaces", WidgetType::Flow}}});
}

}  // namespace category
