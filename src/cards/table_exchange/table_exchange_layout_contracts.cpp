#include "cards/table_exchange/table_exchange_layout_contracts.h"

#include "cards/table_exchange/csv_importer.h"
#include "cards/table_exchange/table_exporter.h"
#include "gui/layout/layout_contract.h"

void registerTableExchangeLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(tableExporterLayoutContract());
    contracts.add(csvImporterLayoutContract());
}
