#include "cards/video_player/player_layout_contracts.h"

#include "cards/tag_edit_popup/tag_edit_popup_layout_contract.h"
#include "cards/video_player/video_player_controls.h"
#include "gui/layout/layout_contract.h"

void registerPlayerLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(videoPlayerLayoutContract());
    contracts.add(videoPlayerControlsLayoutContract());
    contracts.add(tagEditPanelLayoutContract());
}
