#include "categories/wizard/wizard_project_types.h"

#include <algorithm>

namespace category {

std::vector<WizardProjectType> wizardProjectTypes() {
    return {
        {0, "dynamic_drawing_multi_frame", ""},
        {1, "dynamic_drawing_single_frame", ""},
        {2, "static_drawing", ""},
        {3, "tagging", ""},
        {4, "montage", "MONTAGE"},
        {5, "player_layout", "PLAYER_LAYOUT.TITLE"},
        {6, "tactical_board", "BOTTOM_BAR.CATEGORY_CELL.TACTICAL_BOARD"},
    };
}

Vec2f wizardWindowSize(Vec2f topWidgetSize) {
    return {std::min(topWidgetSize.x - 180.0f, 1100.0f), std::min(topWidgetSize.y - 180.0f, 800.0f)};
}

WizardVisibility wizardVisibility(const std::vector<WizardProjectType>& types, Optional<i32> selected) {
    WizardVisibility out;
    if (!selected) return out;
    const auto row = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.index == *selected; });
    out.nameRow = row != types.end() && !row->defaultNameKey.empty();
    out.sourceButtons = *selected < 4;
    return out;
}

}  // namespace category
