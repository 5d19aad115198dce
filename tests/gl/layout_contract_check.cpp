// Every test of this binary fails a screen that fetches a widget its layout contract lacks.

#include "app/layout_contracts.h"
#include "assembling/registration.h"
#include "dynamic_drawing/registration.h"
#include "cards/video_player/player_layout_contracts.h"
#include "cards/encoding/render_layout_contracts.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/export3/export3_layout_contracts.h"
#include "cards/location/location_layout_contracts.h"
#include "categories/actions/actions_layout_contracts.h"
#include "categories/clip_cutting/clip_cutting_layout_contracts.h"
#include "categories/catalog/catalog_layout_contracts.h"
#include "categories/players_and_teams/players_and_teams_layout_contracts.h"
#include "cards/media_list/card_media_list.h"
#include "cards/pickers/pickers_layout_contracts.h"
#include "cards/name_builder/name_builder_popup.h"
#include "categories/wizard/wizard.h"
#include "cards/table_exchange/table_exchange_layout_contracts.h"
#include "categories/coding_board/coding_board_layout_contracts.h"
#include "categories/tagging/tagging_layout_contracts.h"
#include "cards/video_merger/card_video_merger.h"
#include "cards/pitch_creator/pitch_tool_layout_contracts.h"
#include "gui/layout/layout_contract.h"
#include "categories/welcome/welcome_layout_contract.h"
#include "support/layout_contract_check.h"
#include "visual/visual_layout_contracts.h"

namespace {

[[maybe_unused]] testing::Environment* const kProgramLayoutContractCheck =
    testing::AddGlobalTestEnvironment(new test_support::LayoutContractCheck([](gui::LayoutContracts& contracts) {
        gui::registerToolkitLayoutContracts(contracts);
        app::registerLayoutContracts(contracts);
        visual::registerVisualLayoutContracts(contracts);
        registerTableExchangeLayoutContracts(contracts);
        registerPlayerLayoutContracts(contracts);
        registerExport3LayoutContracts(contracts);
        registerMediaListLayoutContracts(contracts);
        registerPickersLayoutContracts(contracts);
        registerEntityEditLayoutContracts(contracts);
        category::registerActionsLayoutContracts(contracts);
        category::registerClipCuttingLayoutContracts(contracts);
        category::registerCatalogLayoutContracts(contracts);
        category::registerPlayersAndTeamsLayoutContracts(contracts);
        registerRenderLayoutContracts(contracts);
        categories::coding_board::registerCodingBoardLayoutContracts(contracts);
        contracts.add(nameBuilderLayoutContract());
        category::registerWizardLayoutContracts(contracts);
        // The actions picture runs the program, which starts on the welcome screen.
        category::registerWelcomeLayoutContracts(contracts);
        contracts.add(videoMergerLayoutContract());
        registerPitchToolLayoutContracts(contracts);
        // The montage's strip settings panels.
        assembling::registerLayoutContracts(contracts);
        // The drawing's panels.
        dynamic_drawing::registerLayoutContracts(contracts);
        location_editor::registerLocationLayoutContracts(contracts);
        // The live tagging picture builds the tagging editor.
        categories::tagging::registerTaggingLayoutContracts(contracts);
        // The visuals' settings panels.
    }));

}  // namespace
