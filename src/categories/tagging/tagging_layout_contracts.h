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

// The editor's left column in standard mode: "layouts/category/tagging/editor_left.xml".
gui::LayoutContract editorLeftLayoutContract();

// The media list view's right-hand column and bottom panel.
gui::LayoutContract mediaListRightLayoutContract();
gui::LayoutContract mediaListBottomLayoutContract();

void registerTaggingLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace categories::tagging
