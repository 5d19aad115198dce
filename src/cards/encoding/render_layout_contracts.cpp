#include "cards/encoding/render_layout_contracts.h"

#include "cards/encoding/burnout_text.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "gui/layout/layout_contract.h"

void registerRenderLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(videoEncoderLayoutContract());
    contracts.add(burnoutTextSelectorLayoutContract());
}
