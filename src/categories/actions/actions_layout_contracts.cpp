#include "categories/actions/actions_layout_contracts.h"

#include "gui/layout/layout_contract.h"

namespace category {

void registerActionsLayoutContracts(gui::LayoutContracts& contracts) {
    using gui::WidgetType;
    contracts.add({ActionsLayout,
                   {{"flow_by_tag", WidgetType::Flow},
                    {"flow_by_team", WidgetType::Flow},
                    {"flow_by_label", WidgetType::Flow},
                    {"flow_by_player", WidgetType::Flow},
                    {"flow_by_media", WidgetType::Flow},
                    {"list_parent", WidgetType::ScrollBox},
                    {"flow_results", WidgetType::Flow},
                    {"but_add_tag", WidgetType::Button},
                    {"but_add_team", WidgetType::Button},
                    {"but_add_label", WidgetType::Button},
                    {"but_add_player", WidgetType::Button},
                    {"but_add_media", WidgetType::Button},
                    {"eb_comment", WidgetType::EditBox},
                    {"text_save_dir", WidgetType::Text},
                    {"label_page_info", WidgetType::Text},
                    {"but_prev_page", WidgetType::Button},
                    {"but_next_page", WidgetType::Button},
                    {"grid_labels", WidgetType::Grid}}});
}

}  // namespace category
