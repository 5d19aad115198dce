#pragma once
// The layout contracts of the export and import cards (gui/layout/layout_contract.h), for the
// layout tests of the binaries that link the cards.

namespace gui {
class LayoutContracts;
}

void registerExport3LayoutContracts(gui::LayoutContracts& contracts);
