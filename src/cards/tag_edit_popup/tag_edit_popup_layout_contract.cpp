#include "cards/tag_edit_popup/tag_edit_popup_layout_contract.h"

#include <string>

#include "gui/layout/layout_contract.h"

gui::LayoutContract tagEditPanelLayoutContract() {
    using gui::WidgetType;
    return {std::string("layouts/card/video_player_time_range.xml"),
            {{"range_slider", WidgetType::RangeSlider},
             {"but_prev", WidgetType::Button},
             {"but_next", WidgetType::Button},
             {"text_tag", WidgetType::Text},
             {"eb_comment", WidgetType::EditBox},
             {"image_tag", WidgetType::Image},
             {"but_remove", WidgetType::Button},
             {"flow_labels", WidgetType::Flow},
             {"flow_players", WidgetType::Flow},
             {"flow_teams", WidgetType::Flow}}};
}
