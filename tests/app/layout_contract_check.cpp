// Every test of this binary fails a screen that fetches a widget its layout contract lacks.

#include "app/layout_contracts.h"
#include "assembling/registration.h"
#include "dynamic_drawing/registration.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/export3/export3_layout_contracts.h"
#include "cards/encoding/render_layout_contracts.h"
#include "cards/media_list/card_media_list.h"
#include "cards/pickers/pickers_layout_contracts.h"
#include "cards/video_player/player_layout_contracts.h"
#include "categories/tagging/tagging_layout_contracts.h"
#include "categories/actions/actions_layout_contracts.h"
#include "categories/clip_cutting/clip_cutting_layout_contracts.h"
#include "categories/catalog/catalog_layout_contracts.h"
#include "categories/cloud/cloud_layout_contracts.h"
#include "categories/players_and_teams/players_and_teams_layout_contracts.h"
#include "categories/coding_board/coding_board_layout_contracts.h"
#include "categories/welcome/welcome_layout_contract.h"
#include "cards/preferences/preferences_layout_contracts.h"
#include "cards/table_exchange/table_exporter.h"
#include "cards/frame_selector/frame_selector.h"
#include "cards/name_builder/name_builder_popup.h"
#include "cards/pitch_creator/pitch_tool_layout_contracts.h"
#include "categories/wizard/wizard.h"
#include "visual/visual_layout_contracts.h"
#include "gui/layout/layout_contract.h"
#include "support/layout_contract_check.h"

namespace {

[[maybe_unused]] testing::Environment* const kProgramLayoutContractCheck =
    testing::AddGlobalTestEnvironment(new test_support::LayoutContractCheck([](gui::LayoutContracts& contracts) {
        gui::registerToolkitLayoutContracts(contracts);
        app::registerLayoutContracts(contracts);
        registerPlayerLayoutContracts(contracts);
        categories::tagging::registerTaggingLayoutContracts(contracts);
        categories::coding_board::registerCodingBoardLayoutContracts(contracts);
        registerEntityEditLayoutContracts(contracts);
        category::registerWelcomeLayoutContracts(contracts);
        registerPreferencesLayoutContracts(contracts);
        registerMediaListLayoutContracts(contracts);
        registerPickersLayoutContracts(contracts);
        registerExport3LayoutContracts(contracts);
        category::registerActionsLayoutContracts(contracts);
        category::registerClipCuttingLayoutContracts(contracts);
        category::registerCatalogLayoutContracts(contracts);
        categories::cloud::registerCloudLayoutContracts(contracts);
        category::registerPlayersAndTeamsLayoutContracts(contracts);
        // The actions category's cut-and-render choice opens the render window.
        registerRenderLayoutContracts(contracts);
        category::registerWizardLayoutContracts(contracts);
        contracts.add(frameSelectorLayoutContract());
        contracts.add(nameBuilderLayoutContract());
        // The tagging editor's tag table leaves through the table exporter.
        contracts.add(tableExporterLayoutContract());
        // The Tools menu's pitch creator and pitch-from-template window.
        registerPitchToolLayoutContracts(contracts);
        // The visuals' settings panels.
        visual::registerVisualLayoutContracts(contracts);
        // The montage's strip settings panels.
        assembling::registerLayoutContracts(contracts);
        // The drawing's panels.
        dynamic_drawing::registerLayoutContracts(contracts);
    }));

}  // namespace
