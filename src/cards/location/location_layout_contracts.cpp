#include "cards/location/location_layout_contracts.h"

#include <string>

#include "cards/location/location_editor.h"
#include "gui/layout/layout_contract.h"

namespace location_editor {

gui::LayoutContract editorLayoutContract() {
    using gui::WidgetType;
    return {std::string(EditorLayout),
            {{"location_view_parent", WidgetType::Flow},
             {"but_pitch_view", WidgetType::Button},
             {"but_goal_view", WidgetType::Button},
             {"but_rotate", WidgetType::Button},
             {"but_flip_side", WidgetType::Button}}};
}

gui::LayoutContract pitchViewLayoutContract() {
    using gui::WidgetType;
    return {std::string(PitchViewLayout), {{"image_pitch", WidgetType::Image}, {"flow_styles", WidgetType::Flow}}};
}

gui::LayoutContract goalViewLayoutContract() {
    using gui::WidgetType;
    return {std::string(GoalViewLayout), {{"image_goal", WidgetType::Image}, {"defended", WidgetType::CheckBox}}};
}

void registerLocationLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(editorLayoutContract());
    contracts.add(pitchViewLayoutContract());
    contracts.add(goalViewLayoutContract());
}

}  // namespace location_editor
