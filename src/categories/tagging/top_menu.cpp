#include "categories/tagging/top_menu.h"

namespace categories::tagging {

std::vector<TopMenuButton> leftToolboxButtons(TaggingMode mode) {
    std::vector<TopMenuButton> buttons{
        {TopMenuAction::undo, "UNDO", "icons/undo.webp"},
        {TopMenuAction::selectMatch, "TAGGING.SELECT_MATCH", "icons/matches.webp"},
        {TopMenuAction::anglesView, "TAGGING.ANGLES_VIEW", "icons/camera.webp"},
        {TopMenuAction::selectPitch, "PLAYER_LAYOUT.SELECT_PITCH", "icons/pitch_view.webp"},
    };
    if (mode == TaggingMode::standard) {
        buttons.push_back({TopMenuAction::setLayout, "TAGGING.SET_LAYOUT", "icons/grid.webp"});
        buttons.push_back({TopMenuAction::windows, "TAGGING.WINDOWS", "icons/detach.webp"});
    }
    return buttons;
}

std::vector<TopMenuButton> rightToolboxButtons(bool withFootage) {
    return {
        withFootage
            ? TopMenuButton{TopMenuAction::exportAs, "EXPORT_AS", "icons/media.webp"}
            : TopMenuButton{TopMenuAction::assignFootage, "TAGGING.ASSIGN_TO_VIDEO_FOOTAGE", "icons/media.webp"},
        {TopMenuAction::importMenu, "IMPORT", "gui/arrow_down.webp"},
        {TopMenuAction::exportMenu, "EXPORT", "gui/arrow_up.webp"},
    };
}

std::string matchButtonCaption(std::string_view name) {
    constexpr std::size_t WholeNameBytes = 32;
    constexpr std::size_t KeptBytes = 30;
    if (name.size() <= WholeNameBytes) return std::string(name);
    return std::string(name.substr(0, KeptBytes)) + "...";
}

const std::vector<SelectionMenuRow>& selectionMenuRows() {
    static const std::vector<SelectionMenuRow> rows{
        {1, "TAGGING.MONTAGE_FROM_SELECTED", "MEDIA_LIST.GO_TO_VIDEO_EDITOR", "icons/assembling.webp"},
        {2, "TAGGING.MONTAGE_FROM_SELECTED", "VIDEO_ENCODER.RENDER", "icons/assembling.webp"},
        {5, "TAGGING.APPEND_TO_MONTAGE", {}, "icons/assembling.webp"},
        {3, "TAGGING.CUT_SELECTED", {}, "icons/clip_cutting.webp"},
        {4, "TAGGING.RENDER_SELECTED", {}, "icons/render.webp"},
    };
    return rows;
}

SelectionMenuChoice selectionMenuChoice(u32 id) {
    switch (id) {
        case 1: return {SelectionMenuAction::clips, {false, true, false}};
        case 2: return {SelectionMenuAction::clips, {false, true, true}};
        case 3: return {SelectionMenuAction::clips, {false, false, false}};
        case 4: return {SelectionMenuAction::renderSelected, {}};
        case 5: return {SelectionMenuAction::clips, {true, false, false}};
        default: return {};
    }
}

}  // namespace categories::tagging
