#pragma once
// The layouts the visual library's windows and panels fetch from.

namespace gui {
class LayoutContracts;
}

namespace visual {

void registerVisualLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace visual
