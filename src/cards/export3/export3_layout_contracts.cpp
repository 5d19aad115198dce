#include "cards/export3/export3_layout_contracts.h"

#include "cards/export3/popup_export.h"
#include "cards/export3/popup_import.h"
#include "gui/layout/layout_contract.h"

void registerExport3LayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(exporter3::popupExportLayoutContract());
    contracts.add(exporter3::popupImportLayoutContract());
}
