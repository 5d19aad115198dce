#include "categories/coding_board/coding_board_layout_contracts.h"

#include "gui/layout/layout_contract.h"

namespace categories::coding_board {

namespace {

using gui::WidgetType;

gui::LayoutContract boardSettingsContract() {
    return {kBoardSettingsLayout,
            {{"browse_handler", WidgetType::Flow},
             {"drag_bgsize", WidgetType::Drag},
             {"but_export", WidgetType::Button},
             {"eb_name", WidgetType::EditBox},
             {"new_button", WidgetType::Button},
             {"cs_background", WidgetType::ColorSelector}}};
}

gui::LayoutContract buttonBuilderContract() {
    // The panel's container is fetched by id alone: any widget can hold the panel.
    return {kButtonBuilderLayout,
            {{"object_settings_parent", WidgetType::Empty},
             {"but_accept", WidgetType::Button},
             {"but_duplicate", WidgetType::Button},
             {"but_remove", WidgetType::Button},
             {"but_order", WidgetType::Button}}};
}

gui::LayoutContract buttonSettingsContract() {
    gui::LayoutContract contract{kButtonSettingsLayout, {}};
    auto add = [&](std::initializer_list<const char*> ids, WidgetType kind) {
        for (const char* id : ids) contract.elements.push_back({id, kind});
    };
    add({"but_tag", "but_player", "but_label", "but_team", "but_rm_tag", "but_rm_team", "but_rm_player", "but_rm_label",
         "but_img_inside", "but_img_left", "but_img_right", "but_img_top", "but_img_bottom", "but_12", "but_15", "but_18",
         "but_20", "but_counter_top", "but_counter_left", "but_counter_right", "but_counter_bottom", "but_counter_12",
         "but_counter_15", "but_counter_18", "but_counter_20"},
        WidgetType::Button);
    add({"shortcut_warning_text"}, WidgetType::Text);
    add({"flow_key_mapper", "browse_handler"}, WidgetType::Flow);
    add({"gb_counter"}, WidgetType::GroupBox);
    add({"cb_custom_text_exclusive", "cb_custom_text_color", "cb_shortcut_shown"}, WidgetType::CheckBox);
    add({"cs_icon", "cs_border", "cs_text_color", "cs"}, WidgetType::ColorSelector);
    add({"drag_img_size", "drag_border_thickness"}, WidgetType::Drag);
    add({"eb_custom_text", "eb_tooltip"}, WidgetType::EditBox);
    add({"dropdown_shape"}, WidgetType::DropdownList);
    // Fetched by id alone: the preview can live in any widget.
    add({"preview_parent"}, WidgetType::Empty);
    return contract;
}

}  // namespace

void registerCodingBoardLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(boardSettingsContract());
    contracts.add(buttonBuilderContract());
    contracts.add(buttonSettingsContract());
}

}  // namespace categories::coding_board
