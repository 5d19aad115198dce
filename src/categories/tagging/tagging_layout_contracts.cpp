#include "categories/tagging/tagging_layout_contracts.h"

#include <string>

#include "cards/location/location_layout_contracts.h"
#include "categories/tagging/describe/tag_and_describe_window.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "categories/tagging/list_container_placeholder.h"
#include "categories/tagging/stream_selector.h"
#include "categories/tagging/streams/streams_view.h"
#include "categories/tagging/streams/time_shift_popup.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "gui/layout/layout_contract.h"
#include "categories/tagging/xml_importer_window.h"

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

gui::LayoutContract editorLeftLayoutContract() {
    using gui::WidgetType;
    // The list containers and the video grid are fetched as any kind of widget.
    return {std::string("layouts/category/tagging/editor_left.xml"),
            {{"flow_running_tags", WidgetType::Flow},
             {"split_video_grid", WidgetType::Split},
             {"list_containers_parent", WidgetType::Empty},
             {"video_grid_parent", WidgetType::Empty}}};
}

gui::LayoutContract mediaListRightLayoutContract() {
    using gui::WidgetType;
    return {std::string("layouts/category/tagging/tagging_media_list_right.xml"),
            {{"flow_tagging_without_footage", WidgetType::Flow}, {"flow_import_export", WidgetType::Flow}}};
}

gui::LayoutContract mediaListBottomLayoutContract() {
    using gui::WidgetType;
    return {std::string("layouts/category/tagging/menu_bottom.xml"),
            {{"but_create_without_footage", WidgetType::Button}}};
}

void registerTaggingLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(tagListLayoutContract());
    contracts.add(modeMenuLayoutContract());
    contracts.add(editorLeftLayoutContract());
    contracts.add(streamsViewLayoutContract());
    contracts.add(timeShiftPopupLayoutContract());
    contracts.add(mediaListRightLayoutContract());
    contracts.add(mediaListBottomLayoutContract());
    contracts.add(xmlImporterLayoutContract());
    contracts.add(describeWindowLayoutContract());
    location_editor::registerLocationLayoutContracts(contracts);
    contracts.add(selectPitchWizardLayoutContract());
    contracts.add(editorBottomLayoutContract());
    contracts.add(listContainerPlaceholderLayoutContract());
    contracts.add(streamSelectorLayoutContract());
}

}  // namespace categories::tagging
