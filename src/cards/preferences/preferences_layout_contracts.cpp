#include "cards/preferences/preferences_layout_contracts.h"

#include <initializer_list>

#include "gui/layout/layout_contract.h"

namespace {

using gui::WidgetType;

struct Fetched {
    const char* id;
    WidgetType kind;
};

gui::LayoutContract tabContract(const char* tab, std::initializer_list<Fetched> elements) {
    gui::LayoutContract contract{std::string("layouts/category/preferences_") + tab + ".xml", {}};
    for (const Fetched& element : elements) contract.elements.push_back({element.id, element.kind});
    return contract;
}

}  // namespace

void registerPreferencesLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(
        {"layouts/category/preferences.xml", {{"flow_contents", WidgetType::Flow}, {"tabs", WidgetType::Tabs}}});
    const WidgetType box = WidgetType::CheckBox, drag = WidgetType::Drag, flow = WidgetType::Flow,
                     dropdown = WidgetType::DropdownList;
    contracts.add(tabContract("general", {{"enter_wizard_by_default", box},
                                          {"dropdown_unit", dropdown},
                                          {"dropdown_default_pitch", dropdown},
                                          {"disable_animations", box},
                                          {"powersave_mode", box},
                                          {"change_category_exit_question", box},
                                          {"drag_encode_job_count", drag},
                                          {"cb_encode_job_count_auto", box},
                                          {"cb_preview_hover", box}}));
    contracts.add(tabContract("video_player", {{"mute_on_startup", box},
                                               {"gradual_seeking", box},
                                               {"volume_meter", box},
                                               {"drag_step_secs", drag},
                                               {"video_player_left", box},
                                               {"zoom_osd", box},
                                               {"preview_zoom_osd", flow}}));
    contracts.add(tabContract("catalog", {{"drag_button_height", drag}, {"drag_spacing", drag}}));
    contracts.add(tabContract("tagging", {{"radio", WidgetType::RadioButtons},
                                          {"tag_and_describe", box},
                                          {"tag_and_describe_remember_team_name", box},
                                          {"tag_and_describe_automatically_assign_team", box},
                                          {"tagging_open_td_double_click", box},
                                          {"tagging_open_td_double_click_timeline", box},
                                          {"gb_order_of_labels", WidgetType::GroupBox},
                                          {"export_group_tracks", box},
                                          {"preview_export_group_tracks", flow},
                                          {"fixed_row_index", box},
                                          {"preview_fixed_row_index", flow}}));
    contracts.add(tabContract("dynamic_drawing", {{"dropdown_tracker_type", dropdown},
                                                  {"dynamic_drawing_auto_automap", box},
                                                  {"drag_max_duration", drag},
                                                  {"drag_default_effect_duration", drag},
                                                  {"dynamic_drawing_3d_bump", box},
                                                  {"preview_dynamic_drawing_3d_bump", flow},
                                                  {"dynamic_drawing_lines_shine", box},
                                                  {"preview_dynamic_drawing_lines_shine", flow}}));
    contracts.add(tabContract("assembling", {{"always_show_settings", box},
                                             {"seek_to_selected_strip", box},
                                             {"readjust_timeline", box},
                                             {"select_currently_seeking_strip", box},
                                             {"drag_cutoff_duration", drag}}));
    contracts.add(tabContract("advanced", {{"vsync", box},
                                           {"antialias_text", box},
                                           {"autohint_text", box},
                                           {"fps", drag},
                                           {"flow_per_project_settings", flow},
                                           {"native_file_dialogs", box},
                                           {"show_network_monitor", box},
                                           {"button_flush_thumbnail_cache", WidgetType::Button}}));
    contracts.add(tabContract(
        "timeline",
        {{"timeline_zoom_relative_cursor", box}, {"timeline_zoom_wheel", box}, {"timeline_before_zero", box}}));
    contracts.add(
        tabContract("beta_testing", {{"dropdown_program_branch", dropdown}, {"checkbox_enable_analysis", box}}));
    // Fetched by id alone: any widget can hold the list.
    contracts.add(tabContract("states", {{"states", flow}}));
}
