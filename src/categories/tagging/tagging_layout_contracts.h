#pragma once
// The layout contracts of the tagging screens, for the layout tests.

namespace gui {
class LayoutContracts;
struct LayoutContract;
}  // namespace gui

namespace categories::tagging {

// The tag list in the settings side panel: "layouts/category/tagging/editor_right.xml".
gui::LayoutContract tagListLayoutContract();

// The choice between standard and manual tagging: "layouts/category/tagging/mode_menu.xml".
gui::LayoutContract modeMenuLayoutContract();

void registerTaggingLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace categories::tagging
