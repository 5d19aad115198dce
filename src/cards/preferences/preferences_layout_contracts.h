#pragma once
// The preferences window's layouts and the widgets (id and kind) its tabs fetch from them.

namespace gui {
class LayoutContracts;
}

void registerPreferencesLayoutContracts(gui::LayoutContracts& contracts);
