#include "categories/clip_cutting/clip_cutting_layout_contracts.h"

#include "gui/layout/layout_contract.h"

namespace category {

void registerClipCuttingLayoutContracts(gui::LayoutContracts& contracts) {
    using gui::WidgetType;
    contracts.add({ClipCuttingLayout,
                   {{"flow", WidgetType::Flow},
                    {"button_reset_range", WidgetType::Button},
                    {"timeline_arranger_parent", WidgetType::Empty},
                    {"text_duration_info", WidgetType::Text},
                    {"button_cut", WidgetType::Button}}});
    contracts.add({ClipCuttingRightLayout,
                   {{"flow_list", WidgetType::Flow},
                    {"cb_selected_only", WidgetType::CheckBox},
                    {"cb_copy_tagging_data", WidgetType::CheckBox},
                    {"but_select_all", WidgetType::Button}}});
}

}  // namespace category
