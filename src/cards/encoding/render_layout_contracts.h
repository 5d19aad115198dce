#pragma once
// The layout contracts of the render settings window and the burned-in text popup
// (gui/layout/layout_contract.h), for the layout tests of the binaries that link the cards.

namespace gui {
class LayoutContracts;
}

void registerRenderLayoutContracts(gui::LayoutContracts& contracts);
