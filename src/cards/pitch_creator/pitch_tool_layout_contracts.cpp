#include "cards/pitch_creator/pitch_tool_layout_contracts.h"

#include "cards/pitch_creator/card_pitch_creator.h"
#include "cards/pitch_creator/pitch_from_template_card.h"
#include "gui/layout/layout_contract.h"

void registerPitchToolLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(pitchCreatorLayoutContract());
    contracts.add(pitchFromTemplateLayoutContract());
    contracts.add(footballTemplateLayoutContract());
}
