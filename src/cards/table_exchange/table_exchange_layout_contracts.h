#pragma once
// The layout contracts of the table exchange windows (gui/layout/layout_contract.h), for the
// layout tests of the binaries that link this library.

namespace gui {
class LayoutContracts;
}

// The export window's and the CSV import window's.
void registerTableExchangeLayoutContracts(gui::LayoutContracts& contracts);
