#pragma once
// The layouts the pitch creator and the pitch-from-template window fetch from.

namespace gui {
class LayoutContracts;
}

void registerPitchToolLayoutContracts(gui::LayoutContracts& contracts);
