#pragma once
// The layout contracts of the player library's screens (layout_contract.h).

namespace gui {
class LayoutContracts;
}

void registerPlayerLayoutContracts(gui::LayoutContracts& contracts);
