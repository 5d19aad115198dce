#pragma once
// The layouts of the visuals' settings panels and the widgets (id and kind) the panels fetch.

namespace gui {
class LayoutContracts;
}

namespace visual {

void registerVisualLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace visual
