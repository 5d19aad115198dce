// The main window's layout contract: what the program's shell fetches from "layouts/main.xml"
// while it builds the window (program.cpp), opens the settings panel (program_categories.cpp) and
// names the workspace (program_workspace.cpp).

#include "app/layout_contracts.h"
#include "gui/layout/layout_contract.h"

namespace app {

gui::LayoutContract mainLayoutContract() {
    return {"layouts/main.xml",
            {
                {"flow_top_bar", gui::WidgetType::Flow},
                {"flow_menu_bar", gui::WidgetType::Flow},
                {"but_language", gui::WidgetType::Button},
                {"top_panel_parent", gui::WidgetType::Empty},
                {"right_corner", gui::WidgetType::Flow},
                {"split_left_right", gui::WidgetType::Split},
                {"split_settings", gui::WidgetType::Split},
                {"split_top_bottom", gui::WidgetType::Split},
                {"split_bottom_bar", gui::WidgetType::Split},
                {"bottom_bar_parent", gui::WidgetType::Empty},
                {"flow_settings", gui::WidgetType::Flow},
                {"scroll_box_settings", gui::WidgetType::ScrollBox},
                {"settings_parent", gui::WidgetType::Empty},
                {"card_bottom", gui::WidgetType::Empty},
                {"text_workspace_name", gui::WidgetType::Text},
            }};
}

}  // namespace app
