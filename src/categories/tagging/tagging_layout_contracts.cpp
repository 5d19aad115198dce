#include "categories/tagging/tagging_layout_contracts.h"

#include <string>

#include "gui/layout/layout_contract.h"

namespace categories::tagging {

gui::LayoutContract tagListLayoutContract() {
    using gui::WidgetType;
    return {std::string("layouts/category/tagging/editor_right.xml"),
            {{"flow_filter", WidgetType::Flow},
             {"flow_group_boxes", WidgetType::Flow},
             {"tabs", WidgetType::Tabs},
             {"text_items_selected", WidgetType::Text},
             {"but_select_all", WidgetType::Button},
             {"grid_labels", WidgetType::Grid}}};
}

gui::LayoutContract modeMenuLayoutContract() {
    using gui::WidgetType;
    return {std::string("layouts/category/tagging/mode_menu.xml"),
            {{"standard_mode", WidgetType::Button}, {"manual_mode", WidgetType::Button}}};
}

void registerTaggingLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(tagListLayoutContract());
    contracts.add(modeMenuLayoutContract());
}

}  // namespace categories::tagging
